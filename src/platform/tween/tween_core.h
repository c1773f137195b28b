#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace pf {

class TweenSystem;

// How a tween with more than one loop goes on after each loop.
enum class LoopType {
    Restart,      // jumps back to the start value
    Yoyo,         // plays backwards, then forwards again
    Incremental,  // continues from where the loop ended by the same change
};

// A tween's identity in its system: a slot and the slot's generation, so a handle kept after the
// tween ended resolves to nothing instead of to a newer tween in the same slot.
struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

namespace tween_detail {

inline float Add(float a, float b) {
    return a + b;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Sub(float a, float b) {
    return a - b;
}
inline Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Mul(float a, float s) {
    return a * s;
}
inline Vector3 Mul(Vector3 a, float s) {
    return a * s;
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
inline float Length(float a) {
    return std::abs(a);
}
inline float Length(Vector3 a) {
    return a.magnitude();
}
inline float Length(Color a) {
    return std::max({std::abs(a.r), std::abs(a.g), std::abs(a.b), std::abs(a.a)});
}

// The value a tween drives. Capture reads the start value when the tween starts; Apply writes
// the value for an eased progress, `increments` whole changes further on for incremental loops.
class Track {
public:
    virtual ~Track() = default;
    virtual void Capture(bool relative) = 0;
    virtual void Apply(float eased, long long increments) = 0;
    // The distance from start to end, which a speed-based tween covers at its speed.
    virtual float Distance() const = 0;
};

template <class V>
class ValueTrack : public Track {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;
    ValueTrack(Getter get, Setter set, V end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Capture(bool relative) override {
        from_ = get_();
        to_ = relative ? Add(from_, end_) : ResolveEnd(from_, end_);
    }
    void Apply(float eased, long long increments) override {
        const V change = Sub(to_, from_);
        set_(Add(Add(from_, Mul(change, static_cast<float>(increments))), Mul(change, eased)));
    }
    float Distance() const override { return Length(Sub(to_, from_)); }

protected:
    virtual V ResolveEnd(V /*from*/, V end) const { return end; }

private:
    Getter get_;
    Setter set_;
    V end_;
    V from_{};
    V to_{};
};

// One entry of a sequence: a nested tween or a callback at a time on the sequence's timeline.
struct SequenceItem {
    double start = 0;
    TweenId child;
    bool isCallback = false;
    std::function<void()> callback;
};

// The timeline behind a tween handle. Tweens and sequences share it: a tween drives a Track, a
// sequence drives its items. Positions are in seconds after the delay, across all loops.
class TweenCore {
public:
    // Settings.
    Ref<Object> target;
    bool hasTarget = false;
    std::unique_ptr<Track> track;  // null for a sequence
    float duration = 0;            // seconds per loop, or units per second when speed-based
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultBackOvershoot;
    bool speedBased = false;
    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    TweenId id;
    long long createdFrame = 0;
    double position = 0;
    double delayElapsed = 0;
    double loopDuration = 0;  // seconds per loop once started
    bool started = false;
    bool completed = false;
    bool playing = true;
    bool killed = false;
    bool nested = false;

    // Sequence.
    bool isSequence = false;
    std::vector<SequenceItem> items;
    double sequenceDuration = 0;
    double lastAddedStart = 0;
    double sequencePrevious = 0;
    long long sequenceLoop = -1;
    bool sequenceInclusive = true;

    bool TargetAlive() const { return !hasTarget || target.get() != nullptr; }
    bool endless() const { return loops < 0; }
    double FullDuration() const {
        return endless() ? std::numeric_limits<double>::infinity()
                         : loopDuration * std::max(loops, 1);
    }
    // The time a tween takes inside a sequence: its delay and every loop.
    double SpanInSequence() const;

    // Moves a root tween on by `dt` seconds of its clock.
    void Advance(TweenSystem& system, double dt);
    // Reads the start values; fires OnStart.
    void Startup(TweenSystem& system);
    // Puts the tween at `to` seconds, firing callbacks when `fire`.
    void GotoPosition(TweenSystem& system, double to, bool fire);
    // Jumps to the end and fires the completion callbacks; an endless tween ends its loop.
    void Complete(TweenSystem& system);
    // Back to the start values and the beginning of the delay, playing.
    void Restart(TweenSystem& system);

private:
    void Render(TweenSystem& system, long long loop, double timeInLoop);
    void RenderSequence(TweenSystem& system, double localTime, long long loop);
    void SequenceForward(TweenSystem& system, double from, double to, bool inclusive);
    void SequenceBackward(TweenSystem& system, double to);
    void FinishAtEnd(TweenSystem& system, bool fire);
};

}  // namespace tween_detail
}  // namespace pf
