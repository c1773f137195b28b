#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/delayed_calls.h"
#include "platform/core/dispatch_queue.h"
#include "platform/core/engine_context.h"
#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/invariants.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene_loader.h"
#include "platform/core/wall_clock.h"

namespace pf {

class PrefsStore;

struct EngineConfig {
    int screenWidth = 1080;
    int screenHeight = 1920;
    int targetFrameRate = 60;
    uint32_t seed = 1;
    // A virtual wall clock starting here; none means the real local time.
    std::optional<DateTime> now;
    std::string prefsPath = ":memory:";
    // The persistent data folder; empty means a fresh temporary folder.
    std::string dataPath;
    std::string assetsPath;  // empty: FindAssetsFolder() (platform/app/assets_folder.h)
    std::string systemLanguage = "English";
    bool networkReachable = true;
};

// Drives the frame loop on the thread that made it (the main thread) and owns every scene object,
// the clocks, the random source, input, routines, delayed calls, scenes, templates, the engine's
// services and the games' services (its context). One engine is current at a time; game code
// reaches it through the static facades (Time, Random, Input, ...). The games' static state
// (EngineStatics) is reset when an engine is made and when it goes.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // One frame of `deltaSeconds` (unscaled). Order:
    //   input, systems' FrameStart, main-thread queue, systems' BeginFrame, Start, Update,
    //   routines, delayed calls, systems' Update, LateUpdate, systems' LateUpdate, draw hook,
    //   end-of-frame routines, destroys that are due, a pending scene load, end of input frame.
    void Step(float deltaSeconds);
    // Steps at the target frame rate.
    void StepFrames(int frames);

    // Objects.
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    GameObject* Clone(const GameObject& original, Transform* parent);
    void KeepAcrossLoads(GameObject* object);
    const std::vector<GameObject*>& roots() const { return roots_; }
    GameObject* FindActive(const std::string& name) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    size_t objectCount() const;

    // Templates by resource path ("Dice", "Prefabs/skin", ...).
    using TemplateBuilder = std::function<GameObject*(Engine&, Transform* parent)>;
    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    bool HasTemplate(const std::string& path) const;
    GameObject* InstantiateTemplate(const std::string& path, Transform* parent);

    // Scenes.
    void RegisterScene(const std::string& name, int buildIndex,
                       std::function<void(Engine&)> build) {
        scenes_.Register(name, buildIndex, std::move(build));
    }
    const SceneInfo* FindScene(const std::string& name) const { return scenes_.Find(name); }
    const SceneInfo* FindScene(int buildIndex) const { return scenes_.Find(buildIndex); }
    const std::vector<SceneInfo>& scenes() const { return scenes_.scenes(); }
    // Loads at the end of the current frame; false for an unknown scene.
    bool LoadScene(const std::string& name) { return scenes_.Load(name); }
    bool LoadScene(int buildIndex) { return scenes_.Load(buildIndex); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return scenes_.LoadAsync(name);
    }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
        return scenes_.LoadAsync(buildIndex);
    }
    // Builds a scene at once, replacing the current one (start-up and tests). Never inside a
    // step: the frame would go on over destroyed objects (LoadScene waits for the frame's end).
    bool LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return scenes_.activeName(); }
    int activeSceneIndex() const { return scenes_.activeIndex(); }

    // Time.
    long long frameCount() const { return frameCount_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    RandomSource& random() { return random_; }
    WallClock& clock() { return clock_; }
    InputState& input() { return input_; }
    RoutineScheduler& routines() { return routines_; }
    DispatchQueue& mainThread() { return mainThread_; }
    PrefsStore& prefs() { return *prefs_; }
    // The game services this engine owns (made on first use, destroyed with the engine).
    EngineContext& context() { return context_; }
    // Replaces the stored settings with the store at `path` (tests, --prefs).
    void OpenPrefs(const std::string& path);

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    const std::string& assetsPath() const { return assetsPath_; }
    // The folder the run writes its files to. Without one in the configuration it is a fresh
    // temporary folder, made on the first call and removed with the engine, so a run that writes
    // nothing (the tables tool, most tests) makes none.
    const std::string& persistentDataPath() const;
    const std::string& systemLanguage() const { return systemLanguage_; }
    void SetSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }
    bool networkReachable() const { return networkReachable_; }
    void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

    // Delayed calls by method name.
    void AddInvoke(Component* owner, const std::string& method, float seconds, float repeatRate);
    void CancelInvoke(const Component* owner, const std::string* method);
    bool IsInvoking(const Component* owner, const std::string* method) const;

    // App life events, delivered to every active component.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Systems: created on first use, kept for the engine's life.
    template <class T>
    T& GetSystem() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        systemIndex_[std::type_index(typeid(T))] = systems_.size();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it != systemIndex_.end() ? static_cast<T*>(systems_[it->second].get()) : nullptr;
    }

    // Called by the backend between LateUpdate and the end-of-frame routines.
    void SetDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }

    // Used by components and objects.
    void OnComponentAdded(Component* component);
    void OnComponentEnabled(Component* component);
    void OnComponentRemoved(Component* component);
    // Between the start of its destruction and its end (OnDisable, OnDestroy, freeing).
    static bool IsBeingDestroyed(const Component& component) { return component.destroying_; }

private:
    void RunStart();
    void RunUpdate(bool late);
    void RunDueDestroys();
    void PerformSceneLoad();
    void BuildScene(SceneLoader::Ready ready);
    void UnloadSceneObjects();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void CompactUpdateList();
    // Appends a root (last sibling), as an object moved to the root lands there.
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    void BroadcastToActive(const std::function<void(Component&)>& call);
    // Visits the active objects not being destroyed, in hierarchy order, each before its
    // children; an inactive object hides its subtree. Stops at, and returns, the first object
    // `visit` returns true for.
    template <class Visit>
    GameObject* WalkActive(Visit visit) const;

    friend class GameObject;
    friend class Transform;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<const GameObject*, size_t> objectIndex_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updateList_;
    size_t updateHoles_ = 0;

    struct PendingDestroy {
        Ref<Object> target;
        double at;
    };
    std::vector<PendingDestroy> destroys_;

    DelayedCalls delayedCalls_;

    std::map<std::string, TemplateBuilder> templates_;
    SceneLoader scenes_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, size_t> systemIndex_;
    std::function<void()> drawHook_;

    long long frameCount_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = 60;
    int screenWidth_, screenHeight_;

    RandomSource random_;
    WallClock clock_;
    InputState input_;
    RoutineScheduler routines_;
    DispatchQueue mainThread_;
    EngineContext context_;
    std::unique_ptr<PrefsStore> prefs_;
    std::string assetsPath_;
    // Made on first use (persistentDataPath) when the configuration names none.
    mutable std::string dataPath_;
    std::string systemLanguage_;
    mutable bool ownsDataPath_ = false;
    bool networkReachable_ = true;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    // Everything but the main-thread queue's Post belongs to the thread that made the engine.
    OwningThread owningThread_;
};

// Time as game code reads it: sampled once per frame.
class Time {
public:
    static float deltaTime() { return Engine::current().deltaTime(); }
    static float unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
    static float time() { return static_cast<float>(Engine::current().time()); }
    static float unscaledTime() { return static_cast<float>(Engine::current().unscaledTime()); }
    static float realtimeSinceStartup() { return unscaledTime(); }
    static long long frameCount() { return Engine::current().frameCount(); }
    static float timeScale() { return Engine::current().timeScale(); }
    static void SetTimeScale(float s) { Engine::current().SetTimeScale(s); }
};

class Screen {
public:
    static int width() { return Engine::current().screenWidth(); }
    static int height() { return Engine::current().screenHeight(); }
};

class SceneManager {
public:
    static bool LoadScene(const std::string& name) { return Engine::current().LoadScene(name); }
    static bool LoadScene(int index) { return Engine::current().LoadScene(index); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Engine::current().LoadSceneAsync(name);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index) {
        return Engine::current().LoadSceneAsync(index);
    }
    static const std::string& activeSceneName() { return Engine::current().activeSceneName(); }
    static int activeSceneIndex() { return Engine::current().activeSceneIndex(); }
};

}  // namespace pf
