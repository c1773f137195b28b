#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace pf {

class Engine;

// A scene object: a name, a tag, an active flag, a Transform and components. The engine owns it;
// code keeps Ref<GameObject> across frames.
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Engine& engine() const { return *engine_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool keptAcrossLoads() const;
    // Destroy was called and the end of the frame has not come yet.
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a T and lets `configure` set it up (its scene settings) after it joined the object
    // and before its Awake, which then sees the settings even on an active object.
    template <class T, class Configure>
    requires std::invocable<Configure&, T&> &&
        (!std::is_constructible_v<T, Configure>)T* AddComponent(Configure&& configure) {
        auto component = std::make_unique<T>();
        const Ref<T> added(component.get());
        Adopt(std::move(component));
        configure(*added.get());
        // The set-up may have destroyed what it set up.
        if (T* raw = added.get()) Wake(raw);
        return added.get();
    }
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_)
                out.push_back(t);
        }
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t != nullptr; t = t->parent()) {
            if (T* c = t->gameObject()->template GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method bound under `method` on every component of this object.
    void SendMessage(const std::string& method);

    // Searches the active objects of every loaded scene.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Engine;
    friend class Transform;
    explicit GameObject(Engine& engine, std::string objectName);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children()) {
            child->gameObject()->CollectInChildren(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    // Attach in two halves: joining the object, then Awake and OnEnable when it is active.
    void Adopt(std::unique_ptr<Component> component);
    void Wake(Component* component);
    // Runs the enable/disable callbacks of this subtree after its hierarchy activity changed.
    void OnHierarchyActiveChanged(bool wasActive);
    void ActivateComponents();
    void DeactivateComponents();
    int RootIndex() const;
    void SetRootIndex(int index);

    Engine* engine_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool kept_ = false;
    bool destroyPending_ = false;
};

// Creates an active object at the root, or under `parent`.
GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
// Destroys an object (with its children) or a component at the end of the frame, or after
// `delaySeconds` of game time.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Destroys at once: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(Object* object);
// A clone of `original` (and its children), or an object built by the template of `path`.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
void DontDestroyOnLoad(GameObject* object);

// Shows or hides the object behind `object`; nothing when it is gone.
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* live = object.get()) live->SetActive(active);
}
// Whether the object behind `object` exists and is active in the hierarchy.
inline bool IsActiveInHierarchy(const Ref<GameObject>& object) {
    const GameObject* live = object.get();
    return live != nullptr && live->activeInHierarchy();
}

}  // namespace pf
