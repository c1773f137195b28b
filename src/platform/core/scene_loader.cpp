/*
 * Keeps the registered scenes in a list and at most one queued load, which names its scene by
 * position in that list. Load and LoadAsync only fill the queue; TakeDue hands the load out once
 * it is due, and TakeNow bypasses the queue. Nothing here runs a builder or sets an operation's
 * isDone: the caller gets a Ready to act on.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pf {
namespace {

// Frames a background load takes before it is ready to activate.
constexpr int kAsyncLoadFrames = 3;

void LogUnknown(const std::string& name) {
    Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
}

void LogUnknown(int buildIndex) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded: it is not registered");
}

}  // namespace

void SceneLoader::Register(const std::string& name, int buildIndex,
                           std::function<void(Engine&)> build) {
    // Overwriting in place keeps the scene's position, so a load already queued for it stays valid
    // and will use the new builder.
    if (auto index = IndexOf(name)) {
        scenes_[*index].buildIndex = buildIndex;
        scenes_[*index].build = std::move(build);
        return;
    }
    scenes_.push_back({name, buildIndex, std::move(build)});
}

std::optional<size_t> SceneLoader::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return i;
    }
    return std::nullopt;
}

std::optional<size_t> SceneLoader::IndexOf(int buildIndex) const {
    // -1 is SceneInfo's default index, so a scene registered with a negative one can be found by
    // name only.
    if (buildIndex < 0) return std::nullopt;
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].buildIndex == buildIndex) return i;
    }
    return std::nullopt;
}

const SceneInfo* SceneLoader::Find(const std::string& name) const {
    const auto index = IndexOf(name);
    // The pointer leads into scenes_, so a later Register that adds a scene can leave it dangling.
    return index ? &scenes_[*index] : nullptr;
}

const SceneInfo* SceneLoader::Find(int buildIndex) const {
    const auto index = IndexOf(buildIndex);
    return index ? &scenes_[*index] : nullptr;
}

bool SceneLoader::Load(const std::string& name) {
    const auto index = IndexOf(name);
    if (!index) {
        LogUnknown(name);
        return false;
    }
    pending_ = PendingLoad{*index, nullptr, 0};
    return true;
}

bool SceneLoader::Load(int buildIndex) {
    const auto index = IndexOf(buildIndex);
    if (!index) {
        LogUnknown(buildIndex);
        return false;
    }
    pending_ = PendingLoad{*index, nullptr, 0};
    return true;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (const auto index = IndexOf(name)) {
        pending_ = PendingLoad{*index, op, 0};
    } else {
        // The queue is left alone, so an earlier load still goes ahead, and the caller gets an
        // operation that no load drives.
        LogUnknown(name);
    }
    return op;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (const auto index = IndexOf(buildIndex)) {
        pending_ = PendingLoad{*index, op, 0};
    } else {
        LogUnknown(buildIndex);
    }
    return op;
}

std::optional<SceneLoader::Ready> SceneLoader::TakeDue() {
    if (!pending_) return std::nullopt;
    PendingLoad& load = *pending_;
    if (load.op) {
        ++load.framesLoading;
        // Progress climbs by about 0.3 a call and is capped at 0.9, where it stays while
        // allowSceneActivation is false.
        load.op->progress = std::min(0.9f, 0.9f * static_cast<float>(load.framesLoading) /
                                               static_cast<float>(kAsyncLoadFrames));
        if (load.op->progress < 0.9f || !load.op->allowSceneActivation) return std::nullopt;
    }
    // `load` refers into pending_, so the scene is copied and the operation moved out before the
    // reset ends its life.
    Ready ready{scenes_[load.scene], std::move(load.op)};
    pending_.reset();
    return ready;
}

std::optional<SceneLoader::Ready> SceneLoader::TakeNow(const std::string& name) {
    const auto index = IndexOf(name);
    if (!index) {
        LogUnknown(name);
        return std::nullopt;
    }
    pending_.reset();
    return Ready{scenes_[*index], nullptr};
}

}  // namespace pf
