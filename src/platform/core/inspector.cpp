/*
 * Describes the scene as JSON, finds objects by name path and reports where they are on screen.
 * Sections, decorators and rectangle providers are callbacks registered beforehand; Dump runs the
 * sections anew each time, while ObjectTree walks the roots and lets the decorators add to each
 * entry. InspectorSection ties a section's registration to its own lifetime.
 */
#include "platform/core/inspector.h"

#include <utility>

#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"

namespace pf {

void Inspector::SetSection(const std::string& name, Section section) {
    sections_[name] = std::move(section);
}

void Inspector::RemoveSection(const std::string& name) {
    sections_.erase(name);
}

void Inspector::AddDecorator(Decorator decorator) {
    decorators_.push_back(std::move(decorator));
}

void Inspector::AddScreenRectProvider(ScreenRectProvider provider) {
    rectProviders_.push_back(std::move(provider));
}

nlohmann::json Inspector::Describe(const GameObject& object) const {
    nlohmann::json entry = {
        {"name", object.name}, {"tag", object.tag}, {"active", object.activeSelf()}};
    // Decorators run in the order they were added, so a later one can overwrite a field set
    // before. The children are assigned after them and replace a field of that name.
    for (const auto& decorate : decorators_) decorate(object, entry);
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : object.transform()->children()) {
        if (!child->gameObject()->destroyPending())
            children.push_back(Describe(*child->gameObject()));
    }
    entry["children"] = std::move(children);
    return entry;
}

nlohmann::json Inspector::ObjectTree() const {
    nlohmann::json roots = nlohmann::json::array();
    for (const GameObject* root : engine_.roots()) {
        if (!root->destroyPending()) roots.push_back(Describe(*root));
    }
    return roots;
}

nlohmann::json Inspector::Dump() const {
    nlohmann::json state = {
        {"scene", engine_.activeSceneName()},
        {"frame", engine_.frameCount()},
        {"time", engine_.time()},
        {"now", engine_.clock().Now().ToIsoString()},
        {"assets", engine_.assetsPath()},
        {"objects", ObjectTree()},
    };
    // Written last and in name order: a section named like a built-in field, such as "time", takes
    // its place in the dump.
    for (const auto& [name, section] : sections_) state[name] = section();
    return state;
}

// Splits at the first slash: "A/B/C" looks for a root "A" and asks its transform for "B/C". Roots
// may share a name, so when the rest is not found under one, the search goes on with the next.
GameObject* Inspector::FindByPath(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : engine_.roots()) {
        if (root->name != rootName || root->destroyPending()) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

Rect Inspector::ScreenRect(const GameObject& object) const {
    for (const auto& provider : rectProviders_) {
        if (auto rect = provider(object)) return *rect;
    }
    Camera* camera = Camera::main();
    if (camera == nullptr) return {0, 0, 0, 0};
    if (const auto* collider = object.GetComponent<BoxCollider2D>()) {
        // Two opposite corners are converted and subtracted: corners at (100, 50) and (300, 150)
        // on screen give a rectangle at (100, 50), 200 wide and 100 high.
        const Rect world = collider->worldBounds();
        const Vector3 a = camera->WorldToScreenPoint({world.x, world.y, 0});
        const Vector3 b =
            camera->WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    const Vector3 p = camera->WorldToScreenPoint(object.transform()->position());
    return {p.x, p.y, 0, 0};
}

InspectorSection::InspectorSection(const std::string& name, Inspector::Section section)
    : name_(name), engine_(&Engine::current()) {
    engine_->GetSystem<Inspector>().SetSection(name, std::move(section));
}

InspectorSection::~InspectorSection() {
    // The pointer is compared before it is followed: if the engine is gone or another one is
    // current, nothing is unregistered.
    if (engine_ != nullptr && Engine::hasCurrent() && &Engine::current() == engine_) {
        if (auto* inspector = engine_->FindSystem<Inspector>()) inspector->RemoveSection(name_);
    }
}

// The source is left with a null engine_, so its destructor does not remove the section that now
// belongs here.
InspectorSection::InspectorSection(InspectorSection&& other) noexcept
    : name_(std::move(other.name_)), engine_(std::exchange(other.engine_, nullptr)) {}

InspectorSection& InspectorSection::operator=(InspectorSection&& other) noexcept {
    if (this != &other) {
        InspectorSection old(std::move(*this));
        name_ = std::move(other.name_);
        engine_ = std::exchange(other.engine_, nullptr);
    }
    return *this;
}

}  // namespace pf
