/*
 * Connects the small tween handles to the tween system of the current engine. A handle holds only
 * an id and looks its core up again on each call, so a tween that has ended is simply not found
 * and the call does nothing. Creation runs the other way: the DO functions wrap a Ref and a
 * property's accessors in a getter and a setter, put these into a track that computes the values,
 * and hand the track to the system, which answers the new id.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/tween/tween_system.h"

namespace pf {
namespace tween_detail {

// Null covers three cases alike: no current engine, an engine without a tween system, and an id
// the system no longer knows. Handle methods can therefore be called at times when CurrentSystem
// could not be.
TweenCore* FindCore(TweenId id) {
    if (!Engine::hasCurrent()) return nullptr;
    TweenSystem* system = Engine::current().FindSystem<TweenSystem>();
    return system != nullptr ? system->Find(id) : nullptr;
}

// Has no null answer, so it needs a current engine. Handle methods call it only after core() was
// found, which proves that both engine and system exist.
TweenSystem& CurrentSystem() {
    return Engine::current().GetSystem<TweenSystem>();
}

template <class V>
Tween Make(Ref<Object> target, std::function<V()> get, std::function<void(V)> set, V end,
           float duration) {
    auto track = std::make_unique<ValueTrack<V>>(std::move(get), std::move(set), end);
    return Tween(CurrentSystem().CreateTween(target, std::move(track), duration));
}

// Make is defined in this source file, so other files can link only against the value types
// instantiated here. A new tweened type needs its own line.
template Tween Make<float>(Ref<Object>, std::function<float()>, std::function<void(float)>, float,
                           float);
template Tween Make<Vector3>(Ref<Object>, std::function<Vector3()>, std::function<void(Vector3)>,
                             Vector3, float);
template Tween Make<Color>(Ref<Object>, std::function<Color()>, std::function<void(Color)>, Color,
                           float);

namespace {

// Gives an end equivalent to `to` but at most half a turn from `from`. For 350 to 10, fmod leaves
// -340, adding 360 makes it 20, and the answer is 370. fmod keeps the sign of the difference,
// hence a correction on both sides. The result is not wrapped back into 0 to 360, since that would
// bring back the long way round.
float ShortestAngleTo(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

// Euler angles that reach their end the shorter way round on each axis.
class ShortestEulerTrack final : public ValueTrack<Vector3> {
public:
    using ValueTrack::ValueTrack;

protected:
    // Each axis is resolved on its own: from (350, 0, 90) to (10, 270, 90) the end becomes (370,
    // -90, 90).
    Vector3 ResolveEnd(Vector3 from, Vector3 end) const override {
        return {ShortestAngleTo(from.x, end.x), ShortestAngleTo(from.y, end.y),
                ShortestAngleTo(from.z, end.z)};
    }
};

// Swings from the start towards start + punch and back, the swings dying out linearly.
class PunchTrack final : public Track {
public:
    // At least one vibration is kept because zero would make the sine, and so the whole punch,
    // vanish. Elasticity is limited to 0 to 1, so a swing past the start is never amplified.
    PunchTrack(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch,
               int vibrato, float elasticity)
        : get_(std::move(get)),
          set_(std::move(set)),
          punch_(punch),
          vibrato_(std::max(vibrato, 1)),
          elasticity_(Clamp01(elasticity)) {}

    // The punch is already an offset from the start, so the relative flag changes nothing.
    void Capture(bool /*relative*/) override { from_ = get_(); }
    void Apply(float eased, long long /*increments*/) override {
        // Writes the captured start exactly, so no rounding is left behind. It also catches eases
        // that overshoot 1, where 1 - eased would turn negative and flip the swing.
        if (eased >= 1) {
            set_(from_);
            return;
        }
        // vibrato_ counts half waves. With vibrato 2 and elasticity 0.5, eased 0.25 gives a sine
        // of 1 faded by 0.75, so 0.75 of the punch; eased 0.75 gives -1, halved and faded by 0.25,
        // so -0.125 of it.
        float swing = std::sin(eased * kPi * static_cast<float>(vibrato_));
        if (swing < 0) swing *= elasticity_;
        set_(from_ + punch_ * (swing * (1 - eased)));
    }
    // The size of the full punch, not the way travelled over all swings.
    float Distance() const override { return punch_.magnitude(); }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 punch_;
    // Zero until Capture runs; applying the track earlier would swing around the origin instead of
    // the start.
    Vector3 from_{};
    int vibrato_;
    float elasticity_;
};

using Getter3 = Vector3 (*)(const Transform&);
using Setter3 = void (*)(Transform&, Vector3);

// The Ref is checked at each call, not just at creation: a transform destroyed meanwhile reads as
// zero here, and Writer drops the value.
std::function<Vector3()> Reader(Ref<Transform> t, Getter3 get) {
    return [t, get]() {
        const Transform* tr = t.get();
        return tr != nullptr ? get(*tr) : Vector3{};
    };
}
std::function<void(Vector3)> Writer(Ref<Transform> t, Setter3 set) {
    return [t, set](Vector3 v) {
        if (Transform* tr = t.get()) set(*tr, v);
    };
}

// These wrappers give each Transform property the same two plain signatures, so the helpers below
// serve them all. Pass a getter and setter of the same property and space, or values read in one
// would be written into the other.
Vector3 GetPosition(const Transform& t) {
    return t.position();
}
void SetPosition(Transform& t, Vector3 v) {
    t.SetPosition(v);
}
Vector3 GetLocalPosition(const Transform& t) {
    return t.localPosition();
}
void SetLocalPosition(Transform& t, Vector3 v) {
    t.SetLocalPosition(v);
}
Vector3 GetScale(const Transform& t) {
    return t.localScale();
}
void SetScale(Transform& t, Vector3 v) {
    t.SetLocalScale(v);
}
Vector3 GetEuler(const Transform& t) {
    return t.eulerAngles();
}
void SetEuler(Transform& t, Vector3 v) {
    t.SetEulerAngles(v);
}
Vector3 GetLocalEuler(const Transform& t) {
    return t.localEulerAngles();
}
void SetLocalEuler(Transform& t, Vector3 v) {
    t.SetLocalEulerAngles(v);
}

Tween VectorTween(Ref<Transform> t, Getter3 get, Setter3 set, Vector3 to, float duration) {
    // Checked before anything is created, so a dead transform costs no tween and yields an
    // inactive handle.
    if (t.get() == nullptr) return Tween();
    return Make<Vector3>(Ref<Object>(t), Reader(t, get), Writer(t, set), to, duration);
}

// One axis (0 x, 1 y, 2 z) of a vector property; the other axes keep what they hold meanwhile.
Tween AxisTween(Ref<Transform> t, Getter3 get, Setter3 set, int axis, float to, float duration) {
    if (t.get() == nullptr) return Tween();
    const auto pick = [axis](Vector3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    return Make<float>(
        Ref<Object>(t),
        [t, get, pick]() {
            const Transform* tr = t.get();
            return tr != nullptr ? pick(get(*tr)) : 0.0f;
        },
        [t, get, set, axis](float value) {
            Transform* tr = t.get();
            if (tr == nullptr) return;
            // The whole vector is read again at each write, so DOMoveX and DOMoveY can run
            // together on one transform. Writing back a vector kept from the start would undo the
            // other tween's axis.
            Vector3 v = get(*tr);
            (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
            set(*tr, v);
        },
        to, duration);
}

Tween RotateTween(Ref<Transform> t, Getter3 get, Setter3 set, Vector3 to, float duration,
                  RotateMode mode) {
    if (t.get() == nullptr) return Tween();
    // From 0 to 720 this makes two full turns, while the shortest-way track would resolve the same
    // end to 0 and stay put.
    if (mode == RotateMode::FastBeyond360) return VectorTween(t, get, set, to, duration);
    // Make builds a plain ValueTrack, so this track goes to the system directly.
    auto track = std::make_unique<ShortestEulerTrack>(Reader(t, get), Writer(t, set), to);
    return Tween(CurrentSystem().CreateTween(Ref<Object>(t), std::move(track), duration));
}

Tween PunchTween(Ref<Transform> t, Getter3 get, Setter3 set, Vector3 punch, float duration,
                 int vibrato, float elasticity) {
    if (t.get() == nullptr) return Tween();
    auto track =
        std::make_unique<PunchTrack>(Reader(t, get), Writer(t, set), punch, vibrato, elasticity);
    return Tween(CurrentSystem().CreateTween(Ref<Object>(t), std::move(track), duration));
}

}  // namespace
}  // namespace tween_detail

using namespace tween_detail;  // NOLINT: the file's own helpers

bool TweenHandle::IsPlaying() const {
    const TweenCore* c = core();
    // A completed tween without auto-kill still has a core, so finding one is not enough.
    return c != nullptr && c->playing && !c->completed;
}
bool TweenHandle::IsComplete() const {
    const TweenCore* c = core();
    return c != nullptr && c->completed;
}
float TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* c = core();
    if (c == nullptr) return 0;
    // loopDuration is read only once the tween has started. Before that a speed-based tween still
    // answers its speed, not seconds.
    const double perLoop =
        c->started ? c->loopDuration : (c->isSequence ? c->sequenceDuration : c->duration);
    if (!includeLoops) return static_cast<float>(perLoop);
    // Callers that do arithmetic with the result must expect infinity for endless loops. A finite
    // tween of 2 seconds with 3 loops answers 6.
    if (c->endless()) return std::numeric_limits<float>::infinity();
    return static_cast<float>(perLoop * std::max(c->loops, 1));
}
float TweenHandle::Elapsed() const {
    const TweenCore* c = core();
    return c != nullptr ? static_cast<float>(c->position) : 0;
}
int TweenHandle::CompletedLoops() const {
    const TweenCore* c = core();
    if (c == nullptr || !c->started) return 0;
    // Completion answers the full count directly, without relying on the division below, which
    // rounds down: position 5 with 2-second loops is 2 completed loops. The zero check keeps
    // instant loops out of that division.
    if (c->completed) return std::max(c->loops, 1);
    if (c->loopDuration <= 0) return 0;
    return static_cast<int>(std::floor(c->position / c->loopDuration));
}
void TweenHandle::Kill(bool complete) const {
    if (core() != nullptr) CurrentSystem().Kill(id_, complete);
}
void TweenHandle::Complete() const {
    if (TweenCore* c = core()) c->Complete(CurrentSystem());
}
void TweenHandle::Pause() const {
    // A nested tween is driven by its sequence, so its own playing flag is left alone here and in
    // Play and TogglePause.
    if (TweenCore* c = core(); c != nullptr && !c->nested) c->playing = false;
}
void TweenHandle::Play() const {
    if (TweenCore* c = core(); c != nullptr && !c->nested) c->playing = true;
}
void TweenHandle::TogglePause() const {
    if (TweenCore* c = core(); c != nullptr && !c->nested) c->playing = !c->playing;
}
void TweenHandle::Restart() const {
    if (TweenCore* c = core()) c->Restart(CurrentSystem());
}

// Only ids reach the system; the sequence handle stays unchanged and is returned so that calls
// chain, even when the sequence is gone and nothing is added.
Sequence Sequence::Append(const Tween& tween) const {
    if (core() != nullptr) CurrentSystem().SequenceAppend(id_, tween.id());
    return *this;
}
Sequence Sequence::Join(const Tween& tween) const {
    if (core() != nullptr) CurrentSystem().SequenceJoin(id_, tween.id());
    return *this;
}
Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
    if (core() != nullptr) CurrentSystem().SequenceInsert(id_, atSeconds, tween.id(), false);
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
    if (core() != nullptr) CurrentSystem().SequenceAppendInterval(id_, seconds);
    return *this;
}
Sequence Sequence::PrependInterval(float seconds) const {
    if (core() != nullptr) CurrentSystem().SequencePrependInterval(id_, seconds);
    return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    // When the sequence no longer exists the callback is dropped without being run.
    if (core() != nullptr) CurrentSystem().SequenceAppendCallback(id_, std::move(callback));
    return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
    if (core() != nullptr) {
        CurrentSystem().SequenceInsertCallback(id_, atSeconds, std::move(callback));
    }
    return *this;
}

// From here on the shortcuts differ only in the accessor pair, the axis and the helper they
// choose. Plain names work in world space, Local names in local space, and scale is always the
// local one.
Tween DOMove(Ref<Transform> t, Vector3 to, float d) {
    return VectorTween(t, GetPosition, SetPosition, to, d);
}
Tween DOMoveX(Ref<Transform> t, float to, float d) {
    return AxisTween(t, GetPosition, SetPosition, 0, to, d);
}
Tween DOMoveY(Ref<Transform> t, float to, float d) {
    return AxisTween(t, GetPosition, SetPosition, 1, to, d);
}
Tween DOMoveZ(Ref<Transform> t, float to, float d) {
    return AxisTween(t, GetPosition, SetPosition, 2, to, d);
}
Tween DOLocalMove(Ref<Transform> t, Vector3 to, float d) {
    return VectorTween(t, GetLocalPosition, SetLocalPosition, to, d);
}
Tween DOLocalMoveX(Ref<Transform> t, float to, float d) {
    return AxisTween(t, GetLocalPosition, SetLocalPosition, 0, to, d);
}
Tween DOLocalMoveY(Ref<Transform> t, float to, float d) {
    return AxisTween(t, GetLocalPosition, SetLocalPosition, 1, to, d);
}
Tween DOLocalMoveZ(Ref<Transform> t, float to, float d) {
    return AxisTween(t, GetLocalPosition, SetLocalPosition, 2, to, d);
}
Tween DOScale(Ref<Transform> t, Vector3 to, float d) {
    return VectorTween(t, GetScale, SetScale, to, d);
}
Tween DOScale(Ref<Transform> t, float to, float d) {
    return VectorTween(t, GetScale, SetScale, {to, to, to}, d);
}
Tween DOScaleX(Ref<Transform> t, float to, float d) {
    return AxisTween(t, GetScale, SetScale, 0, to, d);
}
Tween DOScaleY(Ref<Transform> t, float to, float d) {
    return AxisTween(t, GetScale, SetScale, 1, to, d);
}
Tween DORotate(Ref<Transform> t, Vector3 euler, float d, RotateMode mode) {
    return RotateTween(t, GetEuler, SetEuler, euler, d, mode);
}
Tween DOLocalRotate(Ref<Transform> t, Vector3 euler, float d, RotateMode mode) {
    return RotateTween(t, GetLocalEuler, SetLocalEuler, euler, d, mode);
}
Tween DOPunchScale(Ref<Transform> t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PunchTween(t, GetScale, SetScale, punch, d, vibrato, elasticity);
}
Tween DOPunchPosition(Ref<Transform> t, Vector3 punch, float d, int vibrato, float elasticity) {
    // The punch is an offset in local space, unlike the target of DOMove.
    return PunchTween(t, GetLocalPosition, SetLocalPosition, punch, d, vibrato, elasticity);
}

int DOKill(const Object* target, bool complete) {
    return DOTween::Kill(target, complete);
}

Sequence DOTween::Sequence() {
    // The qualified name is needed because inside DOTween, Sequence names this function, not the
    // class.
    return pf::Sequence(CurrentSystem().CreateSequence());
}

Tween DOTween::To(std::function<float()> get, std::function<void(float)> set, float end,
                  float duration, Ref<Object> target) {
    // Getter and setter move into the track and live as long as it does, so whatever they capture
    // by reference must outlive the tween.
    return Make<float>(target, std::move(get), std::move(set), end, duration);
}
Tween DOTween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                  float duration, Ref<Object> target) {
    return Make<Vector3>(target, std::move(get), std::move(set), end, duration);
}
Tween DOTween::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                  float duration, Ref<Object> target) {
    return Make<Color>(target, std::move(get), std::move(set), end, duration);
}
int DOTween::Kill(const Object* target, bool complete) {
    // Unlike a handle's Kill, there is no lookup first, so this and the calls below need a current
    // engine. DOKill and PathTween::Stop end up here too.
    return CurrentSystem().KillTweensOf(target, complete);
}
int DOTween::KillAll(bool complete) {
    return CurrentSystem().KillAll(complete);
}
bool DOTween::IsTweening(const Object* target) {
    return CurrentSystem().IsTweening(target);
}
int DOTween::TotalPlayingTweens() {
    return CurrentSystem().playingCount();
}

}  // namespace pf
