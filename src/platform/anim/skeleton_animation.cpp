/*
 * Keeps a clock for the current animation of each track, with a queue behind it, and turns elapsed
 * time into start, complete and end events; no pose is computed. SkeletonAnimationSystem::Update
 * calls Advance on the enabled components, which leads through AnimationState::Update to
 * UpdateTrack, where completions fire and a due queued entry takes over. Callbacks run in the
 * middle of this and may replace entries or grow tracks_, so entries are held by shared_ptr and
 * tracks are looked up again afterwards.
 */
#include "platform/anim/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pf {

// The duration is copied, so a length registered later does not change an existing entry. Negative
// lengths become 0, which UpdateTrack completes on its first update.
std::shared_ptr<TrackEntry> AnimationState::MakeEntry(const std::string& name, bool loop) const {
    auto entry = std::make_shared<TrackEntry>();
    entry->name_ = name;
    entry->loop_ = loop;
    entry->duration_ = durations_ ? std::max(durations_(name), 0.0f) : 1.0f;
    return entry;
}

// Maps a negative track to 0, whereas GetCurrent and ClearTrack treat it as absent. The reference
// dies when tracks_ next grows, so do not use it after a callback.
AnimationState::Track& AnimationState::At(int track) {
    const size_t index = static_cast<size_t>(std::max(track, 0));
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    return tracks_[index];
}

// Empties the slot before the callbacks, so they see no current entry, while the local pointer
// keeps the old one alive. `track` is not touched after them because they may reallocate tracks_.
void AnimationState::EndCurrent(Track& track) {
    std::shared_ptr<TrackEntry> old = std::move(track.current);
    track.current.reset();
    if (!old) return;
    if (old->end) old->end(*old);
    if (onEnd) onEnd(*old);
}

void AnimationState::Begin(Track& track, std::shared_ptr<TrackEntry> entry) {
    track.current = entry;
    if (onStart) onStart(*entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name,
                                                         bool loop) {
    auto entry = MakeEntry(name, loop);
    Track& t = At(track);
    t.queue.clear();
    EndCurrent(t);
    Begin(At(track), entry);  // a callback may have grown tracks_
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name,
                                                         bool loop, float delay) {
    Track& t = At(track);
    if (!t.current) {
        auto entry = MakeEntry(name, loop);
        Begin(t, entry);
        return entry;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    auto entry = MakeEntry(name, loop);
    if (delay > 0) {
        entry->startAt_ = delay;
    } else if (last.loop_ && last.duration_ > 0 && &last == t.current.get()) {
        // With a 2 second loop at time 5, floor(2.5) + 1 gives 3 passes, so the new entry starts
        // at 6, or at 5.5 with a delay of -0.5.
        const float passes = std::floor(last.time_ / last.duration_) + 1;
        entry->startAt_ = std::max(0.0f, passes * last.duration_ + delay);
    } else {
        entry->startAt_ = std::max(0.0f, last.duration_ + delay);
    }
    t.queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<size_t>(track)].queue.clear();
    EndCurrent(tracks_[static_cast<size_t>(track)]);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Update(float deltaSeconds) {
    // The size is read again on every turn because a callback may add tracks; one added here is
    // updated in the same pass.
    for (size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(static_cast<int>(i), deltaSeconds);
}

void AnimationState::UpdateTrack(int index, float dt) {
    // Callbacks may replace or clear the entry; work on a kept copy and re-check after each.
    std::shared_ptr<TrackEntry> entry = GetCurrent(index);
    if (!entry) return;
    const float before = entry->time_;
    entry->time_ += dt * entry->timeScale * timeScale;
    const float d = entry->duration_;
    const auto fireComplete = [&] {
        ++entry->completed_;
        if (entry->complete) entry->complete(*entry);
        if (onComplete) onComplete(*entry);
        return GetCurrent(index) == entry;
    };
    // A zero length would divide by zero below, so such an entry completes once, even when
    // looping.
    if (d <= 0) {
        if (entry->completed_ == 0 && !fireComplete()) return;
    } else if (entry->loop_) {
        // A long frame can cross several ends: with d = 1, going from 0.8 to 3.3 gives passes 0
        // and 3, so complete fires three times.
        const int passesBefore = static_cast<int>(std::floor(before / d));
        const int passesNow = static_cast<int>(std::floor(entry->time_ / d));
        for (int k = passesBefore; k < passesNow; ++k) {
            if (!fireComplete()) return;
        }
    } else if (entry->completed_ == 0 && entry->time_ >= d) {
        if (!fireComplete()) return;
    }
    Track& t = tracks_[static_cast<size_t>(index)];
    if (t.queue.empty() || entry->time_ < t.queue.front()->startAt_) return;
    std::shared_ptr<TrackEntry> next = t.queue.front();
    t.queue.erase(t.queue.begin());
    const float overflow = entry->time_ - next->startAt_;
    EndCurrent(t);
    next->time_ = 0;
    Begin(tracks_[static_cast<size_t>(index)], next);
    // The recursion carries one long frame through several entries: with three one-second entries
    // in a row and a 2.5 second frame, 1.5 passes to the second and 0.5 to the third. A start
    // handler may have replaced `next`, hence the check.
    if (overflow > 0 && GetCurrent(index) == next) {
        // The rest of this frame plays on in the new entry, without the track's time scale again.
        const float saved = timeScale;
        timeScale = 1;
        const float entryScale = next->timeScale;
        next->timeScale = 1;
        UpdateTrack(index, overflow);
        next->timeScale = entryScale;
        timeScale = saved;
    }
}

SkeletonAnimation::SkeletonAnimation()
    : state_(std::make_unique<pf::AnimationState>(
          [this](const std::string& name) { return AnimationDuration(name); })) {}

// The copy needs its own AnimationState because the lookup captures `this`. Playing entries and
// event handlers are not carried over, and startingPlayed_ stays false, so the copy plays its
// starting animation when first enabled.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Cloneable(other),
      timeScale(other.timeScale),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      durations_(other.durations_),
      state_(std::make_unique<pf::AnimationState>(
          [this](const std::string& name) { return AnimationDuration(name); })),
      skeleton_(other.skeleton_) {}

void SkeletonAnimation::SetAnimationDuration(const std::string& name, float seconds) {
    durations_[name] = std::max(seconds, 0.0f);
}

float SkeletonAnimation::AnimationDuration(const std::string& name) const {
    const auto it = durations_.find(name);
    return it != durations_.end() ? it->second : kDefaultDuration;
}

std::string SkeletonAnimation::CurrentAnimationName(int track) const {
    const auto entry = state_->GetCurrent(track);
    return entry ? entry->animationName() : std::string();
}

void SkeletonAnimation::Advance(float deltaSeconds) {
    state_->Update(deltaSeconds * timeScale);
}

// Registers on every enable because the system drops disabled components. The flag is set only
// when a name is present, so a name given later still plays at the next enable.
void SkeletonAnimation::OnEnable() {
    gameObject()->engine().GetSystem<SkeletonAnimationSystem>().Register(this);
    if (!startingPlayed_ && !startingAnimation.empty()) {
        startingPlayed_ = true;
        state_->SetAnimation(0, startingAnimation, startingLoop);
    }
}

void SkeletonAnimationSystem::Register(SkeletonAnimation* animation) {
    // A component switched off and on before the next sweep is still listed; a second handle would
    // advance it twice a frame.
    for (const auto& a : animations_) {
        if (a.get() == animation) return;
    }
    animations_.emplace_back(animation);
}

void SkeletonAnimationSystem::Update() {
    const float dt = engine_.deltaTime();
    // Events may enable more animations (appended; they advance from the next frame) or destroy
    // some (their handles read null and are dropped below).
    const size_t count = animations_.size();
    for (size_t i = 0; i < count; ++i) {
        SkeletonAnimation* a = animations_[i].get();
        if (a != nullptr && a->isActiveAndEnabled()) a->Advance(dt);
    }
    std::erase_if(animations_, [](const Ref<SkeletonAnimation>& a) {
        return a.get() == nullptr || !a->isActiveAndEnabled();
    });
}

}  // namespace pf
