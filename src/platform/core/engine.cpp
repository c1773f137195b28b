/*
 * Runs the frame loop and owns the scene objects it works on. Step sets the clocks, takes systems,
 * posted tasks, components, routines and delayed calls through their phases, and leaves queued
 * destroys, scene loads and list clean-up to the end, when no walk of the components is under way.
 * Destroy queues its target, while DestroyNow and DestroyComponentNow free at once; walks of
 * updateList_ bear this because a removed component leaves a null slot until CompactUpdateList.
 * Scene loads end in BuildScene, which clears the old objects before building new ones.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/app/assets_folder.h"
#include "platform/core/collider.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"

namespace pf {
namespace {

// The engine the static facades reach through Engine::current(). Step swaps it for the length of a
// frame, and the destructor clears it only when it still points to the engine being destroyed.
Engine* gCurrent = nullptr;

// A fresh folder of its own under the system's temporary folder, or none when it cannot be made.
std::optional<std::string> MakeTempDataFolder() {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    std::string pattern = (temp / "pebblefort-XXXXXX").string();
    // mkdtemp replaces the trailing X's in place, so the pattern must be writable and holds the
    // real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return pattern;
}

}  // namespace

Engine::Engine(EngineConfig config)
    : targetFrameRate_(config.targetFrameRate > 0 ? config.targetFrameRate : 60),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight),
      random_(config.seed),
      assetsPath_(config.assetsPath),
      dataPath_(config.dataPath),
      systemLanguage_(config.systemLanguage),
      networkReachable_(config.networkReachable) {
    if (gCurrent != nullptr) Log::Warning("a second engine replaces the current one");
    // Statics left by an earlier engine are reset before this one becomes current and before its
    // first system is made.
    EngineStatics::ResetAll();
    gCurrent = this;
    if (config.now) clock_.SetVirtual(*config.now);
    if (assetsPath_.empty()) assetsPath_ = FindAssetsFolder();
    if (!dataPath_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataPath_, ec);
    }
    prefs_ = std::make_unique<PrefsStore>(config.prefsPath);
    // Systems are walked in the order they were made and destroyed in reverse, so asking for this
    // one here puts it ahead of those requested later.
    GetSystem<ColliderPointerSystem>();
}

const std::string& Engine::persistentDataPath() const {
    if (dataPath_.empty()) {
        // Only the call that makes the folder is checked, because it writes the mutable members
        // from a const method without a lock.
        PF_ASSERT(owningThread_.IsCurrent(),
                  "the temporary data folder is made on the main thread");
        if (std::optional<std::string> folder = MakeTempDataFolder()) {
            dataPath_ = std::move(*folder);
            ownsDataPath_ = true;
        } else {
            // Only a folder made for this run is removed with it, never the shared one.
            std::error_code ec;
            dataPath_ = std::filesystem::temp_directory_path(ec).string();
            if (ec) dataPath_ = "/tmp";
            Log::Warning("cannot make a temporary data folder: the run's files go to " + dataPath_);
        }
    }
    return dataPath_;
}

// Objects go first, while routines, delayed calls, systems, context and settings still exist for
// their OnDestroy to use. The loop over the roots runs until none is left, so a root made by an
// OnDestroy is destroyed too.
Engine::~Engine() {
    inFrame_ = true;  // nothing queued now runs later
    while (!roots_.empty()) DestroyNow(roots_.back());
    routines_.StopAll();
    delayedCalls_.Clear();
    // Last made goes first, so a system can still use the ones that existed before it while it is
    // being destroyed.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) it->reset();
    systems_.clear();
    context_.Clear();
    EngineStatics::ResetAll();
    // The store outlives the objects, systems and context, whose teardown can still reach it
    // through prefs().
    prefs_.reset();
    if (ownsDataPath_) {
        std::error_code ec;
        std::filesystem::remove_all(dataPath_, ec);
    }
    // Another engine may have become current meanwhile; it keeps its place.
    if (gCurrent == this) gCurrent = nullptr;
}

// Never returns without an engine: the process aborts when there is none. Code that may run
// without one asks hasCurrent first.
Engine& Engine::current() {
    if (gCurrent == nullptr) {
        Log::Error("no engine is running");
        std::abort();
    }
    PF_ASSERT(gCurrent->owningThread_.IsCurrent(),
              "the engine is used from a thread other than its main thread "
              "(a worker posts to engine.mainThread())");
    return *gCurrent;
}

bool Engine::hasCurrent() {
    return gCurrent != nullptr;
}

void Engine::OpenPrefs(const std::string& path) {
    // Step holds a write batch opened on the present store until the frame ends, so replacing the
    // store inside a frame would pull it from under that batch.
    PF_ASSERT(!inFrame_, "stored settings are opened between frames");
    prefs_.reset();  // the old store lets go of its file first: it may be this very one
    prefs_ = std::make_unique<PrefsStore>(path);
}

void Engine::SetScreenSize(int width, int height) {
    // A size with a zero or negative side is ignored whole: 0 by 1920 changes neither value.
    if (width > 0 && height > 0) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
}

// ---- frame ----

void Engine::Step(float deltaSeconds) {
    PF_ASSERT(owningThread_.IsCurrent(), "an engine steps on the thread that made it");
    PF_ASSERT(!inFrame_, "a step inside a step");
    // Another engine may be current. This one takes its place for the step, so that game code
    // reaches the engine that is running it, and the former one is put back at the end.
    Engine* previous = gCurrent;
    gCurrent = this;
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = deltaSeconds;
    // The scale touches game time only: a step of 0.02 at scale 0.5 adds 0.01 to time_ and 0.02 to
    // unscaledTime_. At scale 0 the components still update, with a delta of 0, and delayed calls
    // in the future stop coming nearer.
    deltaTime_ = deltaSeconds * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += deltaSeconds;
    // A virtual wall clock follows unscaled time, so pausing or slowing the game does not hold it
    // back.
    if (clock_.isVirtual()) clock_.Advance(deltaSeconds);
    // What the frame stores is committed when it ends, whole: a kill never keeps half a step
    // (a reward's day marked taken without its diamonds).
    const PrefsStore::Batch frameWrites(*prefs_);

    input_.BeginFrame();
    // The loops over systems use indexes because a callback may make a new system through
    // GetSystem and so reallocate systems_; the new system joins the phase that is running.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameStart();
    mainThread_.Drain();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
    RunStart();
    RunUpdate(false);
    // The last argument separates the two passes: false here, true after the draw hook for the
    // end-of-frame routines.
    routines_.Run(time_, unscaledTime_, false);
    delayedCalls_.Run(time_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update();
    RunUpdate(true);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate();
    if (drawHook_) drawHook_();
    routines_.Run(time_, unscaledTime_, true);
    // Destroys come before the scene load, and compaction follows both since both leave holes. No
    // loop is walking updateList_ by then, so its slots may move.
    RunDueDestroys();
    PerformSceneLoad();
    CompactUpdateList();
    input_.EndFrame();
    inFrame_ = false;
    gCurrent = previous != nullptr ? previous : this;
}

void Engine::StepFrames(int frames) {
    // The rate is read again for each step, so a change made by game code counts from the next
    // one. At 60 a step is 1/60 second.
    for (int i = 0; i < frames; ++i) Step(1.0f / static_cast<float>(targetFrameRate_));
}

void Engine::RunStart() {
    // The count is taken once, so components added by a Start are left for a later frame. Slots do
    // not move during the walk: removal only sets them to null.
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        // A component added during frame 7 carries 7 and is skipped in that frame's pass; frame 8
        // starts it. One added before the first step carries 0 and starts in frame 1.
        if (c == nullptr || c->started_ || c->addedFrame_ >= frameCount_) continue;
        if (!c->isActiveAndEnabled()) continue;
        // Marked before the call, because Start may destroy its own component and c must not be
        // touched afterwards.
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdate(bool late) {
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        // A component enabled after this frame's RunStart is not started yet, so it gets neither
        // Update nor LateUpdate before its Start in a later frame.
        if (c == nullptr || !c->started_ || !c->enabled_ || c->destroying_) continue;
        if (!c->gameObject_->activeInHierarchy()) continue;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
    }
}

void Engine::OnComponentAdded(Component* component) {
    component->addedFrame_ = frameCount_;
    // The slot is remembered so that removal needs no search; CompactUpdateList must keep it in
    // step.
    component->updateIndex_ = updateList_.size();
    updateList_.push_back(component);
}

void Engine::OnComponentEnabled(Component* /*component*/) {}

void Engine::OnComponentRemoved(Component* component) {
    // A component already removed holds the largest size_t, which fails the range check, so a
    // second removal changes nothing and updateHoles_ stays right.
    if (component->updateIndex_ < updateList_.size() &&
        updateList_[component->updateIndex_] == component) {
        updateList_[component->updateIndex_] = nullptr;
        ++updateHoles_;
    }
    component->updateIndex_ = static_cast<size_t>(-1);
}

// Closes the holes in place and keeps the order, so components go on updating in the order they
// were added. From A, null, B the result is A at 0 and B at 1, with B's updateIndex_ corrected
// from 2 to 1.
void Engine::CompactUpdateList() {
    if (updateHoles_ == 0) return;
    size_t out = 0;
    for (Component* c : updateList_) {
        if (c == nullptr) continue;
        c->updateIndex_ = out;
        updateList_[out++] = c;
    }
    updateList_.resize(out);
    updateHoles_ = 0;
}

// ---- objects ----

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
    PF_ASSERT(owningThread_.IsCurrent(), "scene objects are made on the main thread");
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, name));
    GameObject* raw = object.get();
    // Remembers the object's slot in objects_, so DestroyNow finds it without a search.
    objectIndex_[raw] = objects_.size();
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        // Linked directly as the last child. An object is either in its parent's children_ or in
        // roots_, and the walks from the roots rely on that.
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

size_t Engine::objectCount() const {
    return objects_.size();
}

void Engine::AddRoot(GameObject* object) {
    if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
}

void Engine::RemoveRoot(GameObject* object) {
    std::erase(roots_, object);
}

void Engine::KeepAcrossLoads(GameObject* object) {
    GameObject* root = object->transform()->root()->gameObject();
    if (root != object)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root");
    // The mark goes on the root because UnloadSceneObjects tests the roots when it gathers what to
    // destroy.
    root->kept_ = true;
}

void Engine::Destroy(Object* object, float delaySeconds) {
    PF_ASSERT(owningThread_.IsCurrent(), "scene objects are destroyed on the main thread");
    if (object == nullptr) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The object stays alive until RunDueDestroys, but from here on FindActive and
        // FindAllWithTag pass over it and its subtree. With a delay it stays findable until it is
        // destroyed.
        if (delaySeconds <= 0) go->destroyPending_ = true;
    } else if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("Destroying the transform component is not allowed");
        return;
    }
    // The delay counts in game time: 2 seconds at scale 0.5 take 4 unscaled ones. Queuing an
    // object twice does no harm, as the Ref is empty once the first destroy has freed it.
    destroys_.push_back({Ref<Object>(object), time_ + std::max(0.0f, delaySeconds)});
}

// Frees the object before returning, so the caller's pointer is no longer valid afterwards, unlike
// with Destroy.
void Engine::DestroyImmediate(Object* object) {
    PF_ASSERT(owningThread_.IsCurrent(), "scene objects are destroyed on the main thread");
    if (object == nullptr) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c) != nullptr) {
            Log::Error("Destroying the transform component is not allowed");
            return;
        }
        DestroyComponentNow(c);
    }
}

void Engine::RunDueDestroys() {
    if (destroys_.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : destroys_) (d.at <= time_ ? due : later).push_back(d);
    // The queue is settled before anything is destroyed: an OnDestroy may call Destroy, and its
    // entry then lands in the new list and waits for the next step.
    destroys_ = std::move(later);
    for (auto& d : due) {
        Object* target = d.target.get();
        if (target == nullptr) continue;
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            DestroyNow(go);
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            DestroyComponentNow(c);
        }
    }
}

void Engine::DestroyComponentNow(Component* component) {
    // Stops a second destruction when OnDestroy asks for the same component again.
    if (component->destroying_) return;
    GameObject* owner = component->gameObject_;
    if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        component->OnDisable();
    }
    component->destroying_ = true;
    routines_.StopAllOf(component);
    CancelInvoke(component, nullptr);
    // A component whose object was never active has had no Awake, so it gets no OnDestroy either.
    if (component->awoken_) component->OnDestroy();
    OnComponentRemoved(component);
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [component](const auto& p) { return p.get() == component; });
    if (it != list.end()) {
        // Taken out of the list before it is freed, so its destructor finds the object's list
        // already without it.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

// Tears down a whole subtree in phases: deactivate, collect, mark, call OnDestroy parents first,
// detach, then free children first. Callbacks run while every object of the subtree is still
// allocated, unless a callback itself frees one.
void Engine::DestroyNow(GameObject* object) {
    if (object == nullptr || object->transform_ == nullptr) return;
    // Already being torn down further up the stack.
    if (object->components_.empty() || object->transform_->destroying_) return;
    object->destroyPending_ = true;
    if (object->activeInHierarchy()) object->DeactivateComponents();

    // Every object of the subtree, parents first.
    std::vector<Ref<GameObject>> subtree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        subtree.emplace_back(go);
        const auto& kids = go->transform_->children_;
        // Children are pushed last to first so that the first is popped first: A with children B
        // and C gives A, B, B's subtree, then C.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // The whole subtree is marked before any OnDestroy runs, so none of them can move an
    // object into a part of it that is about to be freed.
    for (auto& ref : subtree) {
        ref->destroyPending_ = true;
        ref->transform_->destroying_ = true;
    }
    for (auto& ref : subtree) {
        GameObject* go = ref.get();
        if (go == nullptr) continue;
        // The size is read on each turn because an OnDestroy may add a component to the object.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c == go->transform_ || c->destroying_) continue;
            c->destroying_ = true;
            routines_.StopAllOf(c);
            CancelInvoke(c, nullptr);
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Detach the top from its parent, then free bottom-up.
    Transform* t = object->transform_;
    if (t->parent_ != nullptr) {
        std::erase(t->parent_->children_, t);
        t->parent_ = nullptr;
    } else {
        RemoveRoot(object);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = it->get();
        if (go == nullptr) continue;
        for (auto& c : go->components_) OnComponentRemoved(c.get());
        if (go->transform_->parent_ != nullptr)
            std::erase(go->transform_->parent_->children_, go->transform_);
        RemoveRoot(go);
        auto found = objectIndex_.find(go);
        if (found == objectIndex_.end()) continue;
        const size_t index = found->second;
        objectIndex_.erase(found);
        std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
        // The last object fills the gap, so nothing else shifts: removing slot 1 of A, B, C, D
        // gives A, D, C and sets D's index to 1. When the removed object is itself the last, there
        // is nothing to move.
        if (index + 1 != objects_.size()) {
            objects_[index] = std::move(objects_.back());
            objectIndex_[objects_[index].get()] = index;
        }
        objects_.pop_back();
        // Components die before the object so their destructors may still read it.
        while (doomed->components_.size() > 1) doomed->components_.pop_back();
    }
}

// Copies an object with its components and, by recursion, its children. The top copy stays
// inactive until the whole tree is built, so the nested calls find their copies inactive in the
// hierarchy and activate nothing; the activation at the end starts from the finished top object.
GameObject* Engine::Clone(const GameObject& original, Transform* parent) {
    GameObject* copy = CreateObject(original.name + "(Clone)", parent);
    // Inactive until filled so Awake sees every component.
    copy->activeSelf_ = false;
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->transform_->localPosition_ = original.transform_->localPosition_;
    copy->transform_->localEuler_ = original.transform_->localEuler_;
    copy->transform_->localScale_ = original.transform_->localScale_;
    // The copied local position was relative to the original's parent. Without a parent it would
    // be read as a world position: local 1 under an unrotated, unscaled parent at 10 must become
    // 11.
    if (parent == nullptr && original.transform_->parent_ != nullptr) {
        copy->transform_->SetPosition(original.transform_->position());
    }
    for (const auto& c : original.components_) {
        if (c.get() == original.transform_) continue;
        std::unique_ptr<Component> cloned = c->Clone();
        if (cloned == nullptr) {
            Log::Warning("Instantiate: component of '" + original.name + "' cannot be cloned");
            continue;
        }
        cloned->gameObject_ = copy;
        Component* raw = cloned.get();
        copy->components_.push_back(std::move(cloned));
        OnComponentAdded(raw);
    }
    for (Transform* child : original.transform_->children_) {
        GameObject* childCopy = Clone(*child->gameObject(), copy->transform_);
        // The recursive call added "(Clone)" to the child's name; only the top copy keeps the
        // suffix.
        childCopy->name = child->gameObject()->name;
    }
    copy->activeSelf_ = original.activeSelf_;
    if (copy->activeInHierarchy()) copy->ActivateComponents();
    return copy;
}

// Walks depth first with its own stack of plain pointers, so visit must not destroy objects or
// change the hierarchy. Skipping an object before its children are pushed is what hides its
// subtree.
template <class Visit>
GameObject* Engine::WalkActive(Visit visit) const {
    std::vector<const Transform*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back((*it)->transform_);
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        if (!go->activeSelf_ || go->destroyPending_) continue;
        if (visit(go)) return go;
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

GameObject* Engine::FindActive(const std::string& name) const {
    return WalkActive([&](const GameObject* go) { return go->name == name; });
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    WalkActive([&](GameObject* go) {
        if (go->tag == tag) out.push_back(go);
        // Never stops the walk, so every active object is tested.
        return false;
    });
    return out;
}

// ---- templates ----

void Engine::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    // A later registration under the same path replaces the earlier builder.
    templates_[path] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& path) const {
    return templates_.count(path) != 0;
}

GameObject* Engine::InstantiateTemplate(const std::string& path, Transform* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Log::Error("Instantiate: no template at '" + path + "'");
        return nullptr;
    }
    return it->second(*this, parent);
}

// ---- scenes ----

bool Engine::LoadSceneNow(const std::string& name) {
    PF_ASSERT(!inFrame_, "LoadSceneNow inside a step (LoadScene loads at the frame's end)");
    std::optional<SceneLoader::Ready> ready = scenes_.TakeNow(name);
    if (!ready) return false;
    // Like a frame's: what the scene's building stores is kept whole.
    const PrefsStore::Batch buildWrites(*prefs_);
    BuildScene(std::move(*ready));
    return true;
}

void Engine::UnloadSceneObjects() {
    // Every object of the scene, not only its roots: an OnDestroy may move a child of a later
    // root out to the root, and that child is still part of the scene being unloaded.
    std::vector<Ref<GameObject>> doomed;
    std::vector<const Transform*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        if (!(*it)->kept_) stack.push_back((*it)->transform_);
    }
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        doomed.emplace_back(t->gameObject());
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    for (auto& ref : doomed) {
        GameObject* go = ref.get();
        // Gone with its root, or moved under an object kept across loads meanwhile.
        if (go == nullptr || go->keptAcrossLoads()) continue;
        // Destroying a root frees its descendants too, so their later entries in doomed read as
        // null and are skipped.
        DestroyNow(go);
    }
    // Systems hear of the unload once the scene's objects are gone and before the next scene is
    // built.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloaded();
}

void Engine::PerformSceneLoad() {
    if (std::optional<SceneLoader::Ready> ready = scenes_.TakeDue()) BuildScene(std::move(*ready));
}

// The new scene is made active before its builder runs, so the builder already reads its name and
// index. The operation is marked done last, when the objects exist; a scene without a builder
// still counts as loaded.
void Engine::BuildScene(SceneLoader::Ready ready) {
    UnloadSceneObjects();
    scenes_.SetActive(ready.scene);
    Log::Info("scene loaded: " + ready.scene.name);
    if (ready.scene.build) ready.scene.build(*this);
    if (ready.op) {
        ready.op->progress = 1.0f;
        ready.op->isDone = true;
    }
}

// ---- delayed calls ----

void Engine::AddInvoke(Component* owner, const std::string& method, float seconds,
                       float repeatRate) {
    // A negative delay counts as zero. A call added with zero from Update runs in the same frame,
    // as delayed calls follow Update; from LateUpdate it waits for the next.
    delayedCalls_.Add(owner, method, time_ + std::max(0.0f, seconds), repeatRate);
}

void Engine::CancelInvoke(const Component* owner, const std::string* method) {
    delayedCalls_.Cancel(owner, method);
}

bool Engine::IsInvoking(const Component* owner, const std::string* method) const {
    return delayedCalls_.IsInvoking(owner, method);
}

// ---- app events ----

void Engine::BroadcastToActive(const std::function<void(Component&)>& call) {
    // Targets are gathered first because a handler may add components, which can reallocate
    // updateList_, or destroy some, whose Ref then reads null. enabled_ is not tested, so disabled
    // components of active objects are told as well.
    std::vector<Ref<Component>> targets;
    for (Component* c : updateList_) {
        if (c != nullptr && c->awoken_ && !c->destroying_ && c->gameObject_->activeInHierarchy()) {
            targets.emplace_back(c);
        }
    }
    for (auto& ref : targets) {
        if (Component* c = ref.get()) call(*c);
    }
}

void Engine::SendPause(bool paused) {
    Log::Info(paused ? "app paused" : "app resumed");
    BroadcastToActive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendFocus(bool focused) {
    BroadcastToActive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SendQuit() {
    BroadcastToActive([](Component& c) { c.OnApplicationQuit(); });
    // Set after the handlers have run, so they finish before this call raises the flag.
    quitRequested_ = true;
}

}  // namespace pf
