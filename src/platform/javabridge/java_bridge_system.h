#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine_system.h"
#include "platform/core/inspector.h"
#include "platform/javabridge/java_bridge.h"
#include "platform/javabridge/toast_queue.h"

namespace pf {
class Engine;
}

namespace pf::java {

// The engine's Java bridge with the desktop classes that stand in for the phone (see
// desktop_classes.h), the stand-in of the platform's interface thread, the toasts on screen and
// the last share the desktop carried out. It publishes the dump section "device": the bridge's
// calls since the last dump, the toasts and the last share, and every field another module adds
// with AddDumpField.
class JavaBridgeSystem : public EngineSystem {
public:
    static constexpr const char* kDumpSection = "device";

    explicit JavaBridgeSystem(Engine& engine);
    ~JavaBridgeSystem() override;

    Engine& engine() { return engine_; }
    JavaBridge& bridge() { return bridge_; }
    ToastQueue& toasts() { return toasts_; }

    // The platform's interface thread: on the desktop a queue the main thread drains at the start
    // of every frame (after the main-thread queue), in order, so the work still runs after the
    // call that posted it has returned, as on the phone.
    void RunOnUiThread(std::function<void()> task);
    size_t pendingUiTasks() const { return uiTasks_.size(); }

    // What a share sheet was handed, as the desktop carried it out.
    struct Share {
        std::string file;  // the stream's local path, empty when it was not a file of ours
        std::string uri;   // the stream as given
        std::string text;
        std::string type;
        std::string title;    // the chooser's title
        bool opened = false;  // the desktop's opener was given the file
    };
    const std::optional<Share>& lastShare() const { return lastShare_; }
    void RecordShare(Share share) { lastShare_ = std::move(share); }

    // A field of the "device" section, filled by `provider` at every dump, for as long as the
    // handle lives. A second field of the same name replaces the first.
    using FieldProvider = std::function<nlohmann::json()>;
    class DumpField {
    public:
        DumpField() = default;
        ~DumpField();
        DumpField(DumpField&& other) noexcept;
        DumpField& operator=(DumpField&& other) noexcept;
        DumpField(const DumpField&) = delete;
        DumpField& operator=(const DumpField&) = delete;

    private:
        friend class JavaBridgeSystem;
        DumpField(Engine* engine, std::string name, int id)
            : engine_(engine), name_(std::move(name)), id_(id) {}
        Engine* engine_ = nullptr;
        std::string name_;
        int id_ = 0;
    };
    [[nodiscard]] DumpField AddDumpField(const std::string& name, FieldProvider provider);
    nlohmann::json DumpSection();

    void BeginFrame() override;
    void Update() override;

private:
    void RemoveDumpField(const std::string& name, int id);

    Engine& engine_;
    JavaBridge bridge_;
    ToastQueue toasts_;
    std::vector<std::function<void()>> uiTasks_;
    std::optional<Share> lastShare_;
    struct Provider {
        int id;
        FieldProvider provide;
    };
    std::map<std::string, Provider> fields_;
    int nextField_ = 1;
    InspectorSection section_;
};

}  // namespace pf::java
