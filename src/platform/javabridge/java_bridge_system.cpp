/*
 * Ties the Java bridge to the engine's frame and to the inspector. BeginFrame runs the tasks
 * posted through RunOnUiThread, Update moves the toasts on, and the dump section reports recorded
 * calls, toasts and the last share. Other code can add its own dump fields, each held by a handle
 * that takes the field out again when destroyed.
 */
#include "platform/javabridge/java_bridge_system.h"

#include <exception>
#include <utility>

#include "platform/core/engine.h"
#include "platform/javabridge/desktop_classes.h"
#include "platform/log/log.h"

namespace pf::java {

JavaBridgeSystem::JavaBridgeSystem(Engine& engine) : engine_(engine), toasts_(engine) {
    RegisterDesktopClasses(*this);
    // The provider captures this, so the section must not outlive the system.
    section_ = InspectorSection(kDumpSection, [this] { return DumpSection(); });
}

JavaBridgeSystem::~JavaBridgeSystem() = default;

void JavaBridgeSystem::RunOnUiThread(std::function<void()> task) {
    uiTasks_.push_back(std::move(task));
}

void JavaBridgeSystem::BeginFrame() {
    // Tasks posted while these run wait for the next frame, as on a real looper.
    std::vector<std::function<void()>> tasks = std::exchange(uiTasks_, {});
    // Each task has its own try, so one that throws is logged and the rest still run.
    for (auto& task : tasks) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(std::string("interface thread task failed: ") + e.what());
        } catch (...) {
            Log::Error("interface thread task failed");
        }
    }
}

void JavaBridgeSystem::Update() {
    toasts_.Update();
}

JavaBridgeSystem::DumpField JavaBridgeSystem::AddDumpField(const std::string& name,
                                                           FieldProvider provider) {
    const int id = nextField_++;
    // A name in use gets the new provider and a new id. If handles 1 and 2 share a name,
    // destroying 1 finds id 2 stored and removes nothing.
    fields_[name] = Provider{id, std::move(provider)};
    return DumpField(&engine_, name, id);
}

void JavaBridgeSystem::RemoveDumpField(const std::string& name, int id) {
    auto it = fields_.find(name);
    // Only the handle's own provider: a later one of the same name stays.
    if (it != fields_.end() && it->second.id == id) fields_.erase(it);
}

nlohmann::json JavaBridgeSystem::DumpSection() {
    nlohmann::json out = nlohmann::json::object();
    // Taking the calls moves the bridge's mark, so each dump lists only those since the one
    // before.
    out["javaCalls"] = bridge_.TakeCallsSinceLastLook();
    out["toasts"] = toasts_.Describe();
    out["toastsWaiting"] = toasts_.waiting();
    if (lastShare_) {
        out["share"] = {{"file", lastShare_->file},   {"uri", lastShare_->uri},
                        {"text", lastShare_->text},   {"type", lastShare_->type},
                        {"title", lastShare_->title}, {"opened", lastShare_->opened}};
    } else {
        out["share"] = nullptr;
    }
    // Written last, so a provider named "toasts", say, replaces the built-in entry.
    for (const auto& [name, provider] : fields_) out[name] = provider.provide();
    return out;
}

JavaBridgeSystem::DumpField::~DumpField() {
    // The handle may outlive its engine, so the pointer is only compared with the current engine
    // before it is used.
    if (engine_ == nullptr || !Engine::hasCurrent() || &Engine::current() != engine_) return;
    if (auto* system = engine_->FindSystem<JavaBridgeSystem>()) system->RemoveDumpField(name_, id_);
}

// Clearing the source's engine makes its destructor do nothing, so the field is removed once.
JavaBridgeSystem::DumpField::DumpField(DumpField&& other) noexcept
    : engine_(std::exchange(other.engine_, nullptr)),
      name_(std::move(other.name_)),
      id_(other.id_) {}

JavaBridgeSystem::DumpField& JavaBridgeSystem::DumpField::operator=(DumpField&& other) noexcept {
    if (this != &other) {
        // Takes over the field held so far; it is removed when this local is destroyed at the end
        // of the block.
        DumpField old(std::move(*this));
        engine_ = std::exchange(other.engine_, nullptr);
        name_ = std::move(other.name_);
        id_ = other.id_;
    }
    return *this;
}

}  // namespace pf::java
