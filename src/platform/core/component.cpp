/*
 * Gives components their enabled state, coroutines and calls by name. Coroutines and delayed calls
 * are handed to the engine of the owning object, with this component as their owner; without an
 * object such requests do nothing or answer empty. SetEnabled pairs OnEnable with OnDisable, and
 * BindMethod fills the table that CallMethod runs from.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace pf {

// A copy takes over only the enabled flag. It starts without the original's object, waking state
// or bound methods, so it must bind its own.
Component::Component(const Component& other) : Object(), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ != nullptr ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return gameObject_ != nullptr ? gameObject_->name : kNone;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroying_ && gameObject_ != nullptr &&
           gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag above is stored even when the object is inactive; only the callbacks are held back.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroying_) return;
    if (enabled && !enabledCalled_) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
        gameObject_->engine().OnComponentEnabled(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Tests the object's activity but not enabled_, so a disabled component on an active object
    // can still start a coroutine.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroying_) {
        Log::Warning("Coroutine couldn't be started because the game object '" + name() +
                     "' is inactive!");
        return {};
    }
    return gameObject_->engine().routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (gameObject_ != nullptr) gameObject_->engine().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (gameObject_ != nullptr) gameObject_->engine().routines().StopAllOf(this);
}

void Component::Invoke(const std::string& method, float seconds) {
    // Shares the path of InvokeRepeating, with a repeat rate of 0.
    if (gameObject_ != nullptr) gameObject_->engine().AddInvoke(this, method, seconds, 0);
}

void Component::InvokeRepeating(const std::string& method, float seconds, float repeatRate) {
    if (gameObject_ != nullptr) gameObject_->engine().AddInvoke(this, method, seconds, repeatRate);
}

void Component::CancelInvoke(const std::string& method) {
    if (gameObject_ != nullptr) gameObject_->engine().CancelInvoke(this, &method);
}

void Component::CancelInvoke() {
    // A null name stands for all methods of this component, where the overload above passes one
    // name.
    if (gameObject_ != nullptr) gameObject_->engine().CancelInvoke(this, nullptr);
}

bool Component::IsInvoking(const std::string& method) const {
    return gameObject_ != nullptr && gameObject_->engine().IsInvoking(this, &method);
}

bool Component::IsInvoking() const {
    return gameObject_ != nullptr && gameObject_->engine().IsInvoking(this, nullptr);
}

void Component::BindMethod(const std::string& name, std::function<void()> method) {
    // Binding a name again replaces the earlier method.
    methods_[name] = std::move(method);
}

// Answers false when nothing is bound under the name, so the caller can tell that no call was
// made.
bool Component::CallMethod(const std::string& name) {
    auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    auto method = it->second;  // the call may rebind or destroy
    method();
    return true;
}

}  // namespace pf
