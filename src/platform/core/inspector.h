#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {

class Engine;
class GameObject;

// What the headless `dump`, `locate` and `click` commands see: the object tree, the sections
// that games and services publish, and where objects are on screen.
class Inspector : public EngineSystem {
public:
    using Section = std::function<nlohmann::json()>;
    // Fills extra fields of an object's entry (a text's "text", say).
    using Decorator = std::function<void(const GameObject&, nlohmann::json&)>;
    // A screen rectangle (pixels, origin bottom-left) for objects it knows how to place.
    using ScreenRectProvider = std::function<std::optional<Rect>(const GameObject&)>;

    explicit Inspector(Engine& engine) : engine_(engine) {}

    void SetSection(const std::string& name, Section section);
    void RemoveSection(const std::string& name);
    void AddDecorator(Decorator decorator);
    void AddScreenRectProvider(ScreenRectProvider provider);

    nlohmann::json Dump() const;
    nlohmann::json ObjectTree() const;
    // The object at a "Root/Child/Grandchild" name path, or null.
    GameObject* FindByPath(const std::string& path) const;
    // The object's rectangle on screen: from a provider, else its collider through the main
    // camera, else its position as a point.
    Rect ScreenRect(const GameObject& object) const;

private:
    nlohmann::json Describe(const GameObject& object) const;

    Engine& engine_;
    std::map<std::string, Section> sections_;
    std::vector<Decorator> decorators_;
    std::vector<ScreenRectProvider> rectProviders_;
};

// Publishes a dump section for as long as it lives; components hold one as a member.
class InspectorSection {
public:
    InspectorSection() = default;
    InspectorSection(const std::string& name, Inspector::Section section);
    ~InspectorSection();
    InspectorSection(InspectorSection&& other) noexcept;
    InspectorSection& operator=(InspectorSection&& other) noexcept;
    InspectorSection(const InspectorSection&) = delete;
    InspectorSection& operator=(const InspectorSection&) = delete;

private:
    std::string name_;
    Engine* engine_ = nullptr;
};

}  // namespace pf
