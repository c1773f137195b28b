#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {

class Engine;

// A scene: a builder registered by name with a build index.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::function<void(Engine&)> build;
};

// A background scene load. Progress rises to 0.9 while loading; with activation allowed the
// scene then replaces the current one at the end of a frame and the operation is done.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// The engine's scenes by name and build index, the active one, and the load that waits for the
// end of a frame. It decides when a load is due; the engine unloads the old scene's objects and
// builds the new one.
class SceneLoader {
public:
    // Registering a name again replaces its index and builder.
    void Register(const std::string& name, int buildIndex, std::function<void(Engine&)> build);
    const SceneInfo* Find(const std::string& name) const;
    const SceneInfo* Find(int buildIndex) const;
    const std::vector<SceneInfo>& scenes() const { return scenes_; }

    // Queues a load for the end of the frame, replacing one already queued; false, with an error
    // line, for an unknown scene. A background load answers its operation (never done for an
    // unknown scene).
    bool Load(const std::string& name);
    bool Load(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);
    bool pending() const { return pending_.has_value(); }

    // A scene to build now: the queued load at the end of a frame, once a background one has
    // loaded and may activate (its progress advances on each call until then), or the named
    // one at once, dropping any queued load. `op` is the load's operation, if any.
    struct Ready {
        SceneInfo scene;  // a copy: its builder may register scenes
        std::shared_ptr<AsyncOperation> op;
    };
    std::optional<Ready> TakeDue();
    std::optional<Ready> TakeNow(const std::string& name);
    // Once the old scene's objects are gone.
    void SetActive(const SceneInfo& scene) {
        activeName_ = scene.name;
        activeIndex_ = scene.buildIndex;
    }

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const { return activeIndex_; }

private:
    std::optional<size_t> IndexOf(const std::string& name) const;
    std::optional<size_t> IndexOf(int buildIndex) const;

    std::vector<SceneInfo> scenes_;
    std::string activeName_;
    int activeIndex_ = -1;
    struct PendingLoad {
        size_t scene;  // an index: registering scenes may move them
        std::shared_ptr<AsyncOperation> op;
        int framesLoading = 0;
    };
    std::optional<PendingLoad> pending_;
};

}  // namespace pf
