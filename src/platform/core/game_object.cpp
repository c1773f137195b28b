/*
 * Gives a scene object its component list and turns changes of activity into Awake, OnEnable and
 * OnDisable calls. A new component is first adopted (owned, linked, announced to the engine) and
 * then woken if the object is active; otherwise its Awake waits for the first activation. A switch
 * of the active flag compares hierarchy activity before and after, and walks the subtree only when
 * that differs. The per-component flags awoken_ and enabledCalled_ keep these paths from repeating
 * a callback. The free functions at the end forward to the current engine.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace pf {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    // The Transform is marked as woken and enabled by hand, since it goes straight into the list
    // without Adopt or Wake; ActivateComponents therefore finds nothing to call on it.
    transform_->awoken_ = true;
    transform_->enabledCalled_ = true;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (!t->gameObject()->activeSelf_) return false;
    }
    return true;
}

bool GameObject::keptAcrossLoads() const {
    // The flag is read from the root alone, so a child answers for the whole tree it hangs in.
    return const_cast<Transform*>(transform_)->root()->gameObject()->kept_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    Adopt(std::move(component));
    Wake(c);
}

void GameObject::Adopt(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set before the engine hears of the component, so OnComponentAdded can already
    // reach the object through it.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    engine_->OnComponentAdded(c);
}

void GameObject::Wake(Component* c) {
    if (c->destroying_ || c->awoken_) return;
    // On an inactive object awoken_ stays false, which leaves Awake to ActivateComponents.
    if (activeInHierarchy() && !destroyPending_) {
        c->awoken_ = true;
        c->Awake();
        if (c->enabled_ && !c->enabledCalled_ && !c->destroying_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be taken before the flag flips. Under an inactive parent it is false both before and
    // after, so no callback runs.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    OnHierarchyActiveChanged(wasActive);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
}

void GameObject::ActivateComponents() {
    const Ref<GameObject> self(this);
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (!c->awoken_) {
            // Set before the call because Awake can re-enter here: if it switches the object off
            // and on, the nested walk skips Awake and runs OnEnable, and the enabledCalled_ test
            // below then stops a second OnEnable.
            c->awoken_ = true;
            c->Awake();
        }
        if (!self || !activeInHierarchy()) return;  // Awake may deactivate or destroy
        if (c->enabled_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            engine_->OnComponentEnabled(c);
        }
    }
    if (!self) return;
    // A copy, as callbacks may add or move children during the walk.
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        const Ref<Transform> guard(child);
        if (guard && child->gameObject()->activeSelf_ && activeInHierarchy()) {
            child->gameObject()->ActivateComponents();
        }
    }
}

void GameObject::DeactivateComponents() {
    const Ref<GameObject> self(this);
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (c->enabledCalled_ && c != transform_) {
            // awoken_ is left alone, so the next activation runs OnEnable again but not Awake.
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        // An inactive object runs no routines.
        if (self) engine_->routines().StopAllOf(c);
    }
    if (!self) return;
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        const Ref<Transform> guard(child);
        // A child that is itself switched off was inactive already, so its subtree has nothing to
        // disable.
        if (guard && child->gameObject()->activeSelf_) child->gameObject()->DeactivateComponents();
    }
}

int GameObject::RootIndex() const {
    const auto& roots = engine_->roots_;
    auto it = std::find(roots.begin(), roots.end(), this);
    // An object that is not a root also answers 0, the same as the first root.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& roots = engine_->roots_;
    std::erase(roots, this);
    // Clamped after the removal, so the index is the final position: with roots A, B, C, moving A
    // to 5 leaves two, clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
}

void GameObject::SendMessage(const std::string& method) {
    const Ref<GameObject> self(this);
    bool handled = false;
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (!c->destroying_ && c->CallMethod(method)) handled = true;
    }
    if (!handled) Log::Warning("SendMessage " + method + " has no receiver on '" + name + "'");
}

GameObject* GameObject::Find(const std::string& objectName) {
    return Engine::current().FindActive(objectName);
}

GameObject* GameObject::FindWithTag(const std::string& t) {
    auto all = Engine::current().FindAllWithTag(t);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    return Engine::current().FindAllWithTag(t);
}

GameObject* CreateGameObject(const std::string& name, Transform* parent) {
    return Engine::current().CreateObject(name, parent);
}

void Destroy(Object* object, float delaySeconds) {
    if (object != nullptr) Engine::current().Destroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (object != nullptr) Engine::current().DestroyImmediate(object);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (original == nullptr) {
        Log::Error("Instantiate: the object to clone is null");
        return nullptr;
    }
    return Engine::current().Clone(*original, parent);
}

GameObject* Instantiate(const std::string& templatePath, Transform* parent) {
    return Engine::current().InstantiateTemplate(templatePath, parent);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) Engine::current().KeepAcrossLoads(object);
}

}  // namespace pf
