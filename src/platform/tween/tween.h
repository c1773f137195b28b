#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_core.h"

namespace pf {

class TweenSystem;

namespace tween_detail {
// The live tween of `id` in the current engine's tween system, or null.
TweenCore* FindCore(TweenId id);
TweenSystem& CurrentSystem();
}  // namespace tween_detail

// The queries and controls every tween handle has. A handle is a small value: copying it does
// not copy the tween, and one kept after the tween ended is harmless (everything is a no-op,
// IsActive answers false).
class TweenHandle {
public:
    TweenId id() const { return id_; }
    // Alive: not yet completed (with auto-kill) and not killed.
    bool IsActive() const { return core() != nullptr; }
    // Active, not paused and not completed (a tween in its delay is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop (after start for speed-based tweens), or of all loops.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay, across loops.
    float Elapsed() const;
    int CompletedLoops() const;

    // Ends the tween; with `complete` it first jumps to the end and fires its completion.
    // A tween nested in a sequence is controlled by its sequence and ignores this.
    void Kill(bool complete = false) const;
    void Complete() const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    void Restart() const;

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}
    tween_detail::TweenCore* core() const { return tween_detail::FindCore(id_); }
    TweenId id_;
};

// Settings shared by tweens and sequences; each returns the handle for chaining. Settings that
// shape the start (delay, speed-based, relative) take effect only before the tween starts.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    Self SetEase(Ease ease, float overshoot = kDefaultBackOvershoot) const {
        return With([&](tween_detail::TweenCore& c) {
            c.ease = ease;
            c.overshoot = overshoot;
        });
    }
    Self SetDelay(float seconds) const {
        return With([&](tween_detail::TweenCore& c) { c.delay = std::max(seconds, 0.0f); });
    }
    // `loops` -1 loops without end; inside a sequence an endless tween plays once.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return With([&](tween_detail::TweenCore& c) {
            c.loops = loops < 0 ? -1 : std::max(loops, 1);
            c.loopType = type;
        });
    }
    // The duration is read as a speed in units per second (of the tweened value); ignored inside
    // sequences, whose timeline is laid out before anything starts.
    Self SetSpeedBased(bool speedBased = true) const {
        return With([&](tween_detail::TweenCore& c) { c.speedBased = speedBased; });
    }
    // The end value is read as an offset from the start value.
    Self SetRelative(bool relative = true) const {
        return With([&](tween_detail::TweenCore& c) { c.relative = relative; });
    }
    // Advance with unscaled time (ignoring the time scale, e.g. during a pause).
    Self SetUpdate(bool unscaledTime) const {
        return With([&](tween_detail::TweenCore& c) { c.unscaled = unscaledTime; });
    }
    // Without auto-kill a completed tween stays alive for Restart until killed.
    Self SetAutoKill(bool autoKill) const {
        return With([&](tween_detail::TweenCore& c) { c.autoKill = autoKill; });
    }
    Self OnStart(std::function<void()> f) const {
        return Callback(&tween_detail::TweenCore::onStart, std::move(f));
    }
    Self OnUpdate(std::function<void()> f) const {
        return Callback(&tween_detail::TweenCore::onUpdate, std::move(f));
    }
    Self OnStepComplete(std::function<void()> f) const {
        return Callback(&tween_detail::TweenCore::onStepComplete, std::move(f));
    }
    Self OnComplete(std::function<void()> f) const {
        return Callback(&tween_detail::TweenCore::onComplete, std::move(f));
    }
    Self OnKill(std::function<void()> f) const {
        return Callback(&tween_detail::TweenCore::onKill, std::move(f));
    }

protected:
    using TweenHandle::TweenHandle;

private:
    template <class F>
    Self With(F&& change) const {
        if (tween_detail::TweenCore* c = core()) change(*c);
        return Self(id_);
    }
    Self Callback(std::function<void()> tween_detail::TweenCore::*slot,
                  std::function<void()> f) const {
        if (tween_detail::TweenCore* c = core()) c->*slot = std::move(f);
        return Self(id_);
    }
};

class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenSettings(id) {}
};

// A timeline of tweens and callbacks. Build it before it starts (the frame after creation);
// a tween put into a sequence is driven by it from then on. Callbacks fire when the sequence
// plays forward past them, once per loop; yoyo loops play nested tweens back without them.
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenSettings(id) {}
    operator Tween() const { return Tween(id_); }  // NOLINT: a sequence nests like a tween

    // At the current end of the timeline.
    Sequence Append(const Tween& tween) const;
    // At the start of the last thing added.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float atSeconds, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    // Shifts everything added so far later by `seconds`.
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;
};

// How a rotation tween reaches its end angles.
enum class RotateMode {
    Fast,           // the shorter way round on each axis
    FastBeyond360,  // straight from start to end angles, full turns included
};

// Tweens of a transform. A null or destroyed transform gives an inactive handle; a transform
// destroyed while its tween runs kills the tween without callbacks.
Tween DOMove(Ref<Transform> transform, Vector3 to, float duration);
Tween DOMoveX(Ref<Transform> transform, float to, float duration);
Tween DOMoveY(Ref<Transform> transform, float to, float duration);
Tween DOMoveZ(Ref<Transform> transform, float to, float duration);
Tween DOLocalMove(Ref<Transform> transform, Vector3 to, float duration);
Tween DOLocalMoveX(Ref<Transform> transform, float to, float duration);
Tween DOLocalMoveY(Ref<Transform> transform, float to, float duration);
Tween DOLocalMoveZ(Ref<Transform> transform, float to, float duration);
Tween DOScale(Ref<Transform> transform, Vector3 to, float duration);
Tween DOScale(Ref<Transform> transform, float to, float duration);
Tween DOScaleX(Ref<Transform> transform, float to, float duration);
Tween DOScaleY(Ref<Transform> transform, float to, float duration);
Tween DORotate(Ref<Transform> transform, Vector3 euler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Ref<Transform> transform, Vector3 euler, float duration,
                    RotateMode mode = RotateMode::Fast);
// Shakes the local scale towards start + punch and back `vibrato` times, each swing past the
// start smaller by `elasticity` (0 none, 1 as far as the swing out); ends at the start scale.
Tween DOPunchScale(Ref<Transform> transform, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchPosition(Ref<Transform> transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

// Targets of fades, colours and fills: any scene object type with these members.
template <class T>
concept HasColor = requires(T& t, const T& ct, Color c) {
    { ct.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept HasAlpha = requires(T& t, const T& ct, float a) {
    { ct.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <class T>
concept HasFillAmount = requires(T& t, const T& ct, float f) {
    { ct.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};

namespace tween_detail {

template <class V>
Tween Make(Ref<Object> target, std::function<V()> get, std::function<void(V)> set, V end,
           float duration);

// Reads and writes a member of a live T; the tween never reaches a destroyed T.
template <class V, class T, class Get, class Set>
Tween MakeFor(Ref<T> target, Get get, Set set, V end, float duration) {
    if (target.get() == nullptr) return Tween();
    return Make<V>(
        Ref<Object>(target),
        [target, get]() -> V {
            T* t = target.get();
            return t != nullptr ? static_cast<V>(get(*t)) : V{};
        },
        [target, set](V v) {
            if (T* t = target.get()) set(*t, v);
        },
        end, duration);
}

}  // namespace tween_detail

// Fades the alpha: of `alpha()`/`SetAlpha` targets (panel groups), else of the colour.
template <class T>
requires HasAlpha<T> || HasColor<T> Tween DOFade(Ref<T> target, float alpha, float duration) {
    if constexpr (HasAlpha<T>) {
        return tween_detail::MakeFor<float>(
            target, [](T& t) { return t.alpha(); }, [](T& t, float a) { t.SetAlpha(a); }, alpha,
            duration);
    } else {
        return tween_detail::MakeFor<float>(
            target, [](T& t) { return static_cast<Color>(t.color()).a; },
            [](T& t, float a) {
                Color c = t.color();
                c.a = a;
                t.SetColor(c);
            },
            alpha, duration);
    }
}
template <class T>
requires HasAlpha<T> || HasColor<T> Tween DOFade(T* target, float alpha, float duration) {
    return DOFade(Ref<T>(target), alpha, duration);
}

template <HasColor T>
Tween DOColor(Ref<T> target, Color to, float duration) {
    return tween_detail::MakeFor<Color>(
        target, [](T& t) { return t.color(); }, [](T& t, Color c) { t.SetColor(c); }, to, duration);
}
template <HasColor T>
Tween DOColor(T* target, Color to, float duration) {
    return DOColor(Ref<T>(target), to, duration);
}

template <HasFillAmount T>
Tween DOFillAmount(Ref<T> target, float to, float duration) {
    return tween_detail::MakeFor<float>(
        target, [](T& t) { return t.fillAmount(); },
        [](T& t, float f) { t.SetFillAmount(Clamp01(f)); }, to, duration);
}
template <HasFillAmount T>
Tween DOFillAmount(T* target, float to, float duration) {
    return DOFillAmount(Ref<T>(target), to, duration);
}

// Kills the tweens of `target` (and, for a GameObject, of its components); answers how many.
int DOKill(const Object* target, bool complete = false);

// The library's static door.
class DOTween {
public:
    static pf::Sequence Sequence();
    // A tween of any value through a getter and a setter. With `target` set, the tween belongs
    // to it (KillTweensOf) and dies silently with it: give one whenever the setter touches a
    // scene object.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end,
                    float duration, Ref<Object> target = nullptr);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                    float duration, Ref<Object> target = nullptr);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float duration, Ref<Object> target = nullptr);
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int TotalPlayingTweens();
};

}  // namespace pf
