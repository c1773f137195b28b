#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {

class Engine;

// One animation playing (or queued) on a track.
class TrackEntry {
public:
    const std::string& animationName() const { return name_; }
    bool loop() const { return loop_; }
    // Seconds played, across loops.
    float trackTime() const { return time_; }
    // Seconds of one pass of the animation.
    float duration() const { return duration_; }
    // Passes finished so far; a non-looping entry stops at 1.
    int completedLoops() const { return completed_; }
    bool isComplete() const { return completed_ > 0; }

    float timeScale = 1;
    // Fires at the end of every pass of a looping entry and once at the end of another.
    std::function<void(TrackEntry&)> complete;
    // Fires when the entry stops being current (replaced, cleared, or followed by a queued one).
    std::function<void(TrackEntry&)> end;

private:
    friend class AnimationState;
    std::string name_;
    bool loop_ = false;
    float time_ = 0;
    float duration_ = 1;
    int completed_ = 0;
    float startAt_ = 0;  // for a queued entry: the previous entry's time at which it starts
};

// The playing and queued animations of one skeleton, one current entry per track.
class AnimationState {
public:
    using DurationLookup = std::function<float(const std::string&)>;
    explicit AnimationState(DurationLookup durations) : durations_(std::move(durations)) {}

    // Replaces what the track plays; the previous entry ends without completing.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last entry: `delay` > 0 seconds after that one started, else
    // when it completes (its next pass for a looping one) plus `delay`. Plays at once on an
    // empty track.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop,
                                             float delay = 0);
    // The entry the track plays now, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    void Update(float deltaSeconds);

    float timeScale = 1;
    // Events of every entry: an entry started, completed a pass, ended.
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> MakeEntry(const std::string& name, bool loop) const;
    Track& At(int track);
    void Begin(Track& track, std::shared_ptr<TrackEntry> entry);
    void EndCurrent(Track& track);
    void UpdateTrack(int index, float dt);

    DurationLookup durations_;
    std::vector<Track> tracks_;
};

// The pose side of a skeleton: tint and the set-up pose.
class Skeleton {
public:
    void SetToSetupPose() { ++setupPoses_; }
    int setupPoseCount() const { return setupPoses_; }
    Color color = Color::White();

private:
    int setupPoses_ = 0;
};

// A skeletal animation on a scene object. Animations are known by name with a duration
// (1 second for names never registered); a system advances every enabled one once a frame with
// scaled time times `timeScale`, firing completion events.
class SkeletonAnimation : public Cloneable<SkeletonAnimation> {
public:
    SkeletonAnimation();
    SkeletonAnimation(const SkeletonAnimation& other);

    static constexpr float kDefaultDuration = 1.0f;

    float timeScale = 1;
    // Played on track 0 when the component is enabled the first time, when not empty.
    std::string startingAnimation;
    bool startingLoop = false;

    pf::AnimationState& AnimationState() { return *state_; }
    pf::Skeleton& Skeleton() { return skeleton_; }
    const pf::Skeleton& Skeleton() const { return skeleton_; }

    void SetAnimationDuration(const std::string& name, float seconds);
    float AnimationDuration(const std::string& name) const;
    // The name on `track`, or empty; what dumps and tests read.
    std::string CurrentAnimationName(int track = 0) const;

    // Tint, so colour and fade tweens can drive a skeleton.
    Color color() const { return skeleton_.color; }
    void SetColor(Color c) { skeleton_.color = c; }

    void Advance(float deltaSeconds);

    void OnEnable() override;

private:
    std::map<std::string, float> durations_;
    std::unique_ptr<pf::AnimationState> state_;
    pf::Skeleton skeleton_;
    bool startingPlayed_ = false;
};

// Advances every enabled skeleton animation in the systems' Update hook.
class SkeletonAnimationSystem final : public EngineSystem {
public:
    explicit SkeletonAnimationSystem(Engine& engine) : engine_(engine) {}
    void Register(SkeletonAnimation* animation);
    void Update() override;

private:
    Engine& engine_;
    std::vector<Ref<SkeletonAnimation>> animations_;
};

}  // namespace pf
