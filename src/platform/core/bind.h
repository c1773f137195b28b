#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "platform/core/object.h"

namespace pf {

// Binds a method of a scene object or component to a callback that may outlive the call that
// made it (a button's click, an event listener, a tween's completion): the callback holds a Ref,
// not the pointer, and does nothing once the object is gone.
//
//     button->onClick.Add(BindRef(this, &GameController::OnNext));
template <class T, class C, class R, class... Args>
requires std::derived_from<T, C> std::function<void(Args...)> BindRef(T* object,
                                                                      R (C::*method)(Args...)) {
    return [ref = Ref<T>(object), method](Args... args) {
        if (T* live = ref.get()) (live->*method)(std::forward<Args>(args)...);
    };
}

}  // namespace pf
