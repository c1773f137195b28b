#pragma once

#include <functional>

#include "platform/core/engine_context.h"

namespace pf {
class GameObject;
}

namespace pf::hub {

// The hub pages' shared helpers.
class Utils {
public:
    // Called every frame by a page: when `obj` is active and the back key was pressed, closes the
    // top dialog (unless it ignores the back key) or, with no dialog open, runs `action`.
    static void BackListener(GameObject* obj, std::function<void()> action);
    // The same for a caller that is always listening.
    static void AndroidBack(std::function<void()> action);
    static void ExitGame();

    static void ResetStatics() { backHandledFrame_ = -1; }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

private:
    static void OnBack(const std::function<void()>& action);

    // One press of the back key does one thing, however many pages listen in its frame.
    static inline long long backHandledFrame_ = -1;
};

}  // namespace pf::hub
