#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/engine_context.h"  // the statics of components reset with each engine
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {

class GameObject;
class Transform;
class Engine;

// Base of every component. The engine calls, in this order:
//   Awake      when the component is added to an active object, or when its object first
//              becomes active;
//   OnEnable   right after Awake, and whenever the component or its object becomes enabled;
//   Start      once, at the beginning of the first frame after it was added while enabled;
//   Update, LateUpdate  every frame while enabled in an active object, after Start;
//   OnDisable  when the component or its object is disabled, and before OnDestroy;
//   OnDestroy  when the object is destroyed, while it is still reachable.
// Pointer callbacks (OnMouse...) arrive for objects with a 2D collider.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    const std::string& name() const;

    // Routines: run at once up to their first wait, then resumed by the engine each frame.
    // They end when the component is destroyed or its object deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls of methods registered by name with BindMethod.
    void Invoke(const std::string& method, float seconds);
    void InvokeRepeating(const std::string& method, float seconds, float repeatRate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

    // Named methods for Invoke and SendMessage.
    void BindMethod(const std::string& name, std::function<void()> method);
    // Calls a bound method; false when this component has none of that name.
    bool CallMethod(const std::string& name);

    // A copy for Instantiate's clone; components that cannot be cloned answer null.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

    // App life events, sent to every active component.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;
    // Copies the settings of a component for a clone; the clone gets its own identity.
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
    long long addedFrame_ = 0;
    size_t updateIndex_ = static_cast<size_t>(-1);
    std::map<std::string, std::function<void()>> methods_;
};

// Gives a component type a Clone that copies its fields, for Instantiate of an existing object.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace pf
