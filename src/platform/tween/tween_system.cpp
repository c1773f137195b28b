/*
 * Keeps tweens in reusable slots, addressed by slot and generation, and drives the top-level ones
 * each frame. Add registers a new tween as a root; inserting it into a sequence marks it nested,
 * after which the sequence moves it and its slot is freed along with the sequence's. Kill sets a
 * flag, and Sweep later drops nested and killed entries from roots_, frees the killed ones and
 * runs their onKill callbacks. During Update the sweep waits for the pass to end, as callbacks may
 * kill tweens whose cores are still in use.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace pf {

using tween_detail::SequenceItem;
using tween_detail::TweenCore;

namespace {

// A tween of the top level that is still alive: not killed, and not run by a sequence.
bool LiveRoot(const TweenCore* core) {
    return core != nullptr && !core->killed && !core->nested;
}

// Puts `item` among a sequence's items in start order, after those starting at the same time.
void InsertInOrder(std::vector<SequenceItem>& items, SequenceItem item) {
    // upper_bound finds the first later start: putting 1 among 0, 1, 1, 2 gives index 3, so equal
    // times keep insertion order.
    const auto pos = std::upper_bound(items.begin(), items.end(), item.start,
                                      [](double t, const SequenceItem& i) { return t < i.start; });
    items.insert(pos, std::move(item));
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
    // Slot 0 stays empty so that a default TweenId resolves to nothing.
    slots_.emplace_back();
}

TweenSystem::~TweenSystem() = default;

TweenId TweenSystem::Add(std::unique_ptr<TweenCore> core) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Free has already advanced a reused slot's generation, so ids of its former tween do not
    // match this one.
    core->id = TweenId{slot, slots_[slot].generation};
    core->createdFrame = engine_.frameCount();
    slots_[slot].core = std::move(core);
    roots_.push_back(slot);
    return slots_[slot].core->id;
}

TweenId TweenSystem::CreateTween(Ref<Object> target, std::unique_ptr<tween_detail::Track> track,
                                 float duration) {
    auto core = std::make_unique<TweenCore>();
    // Remembered apart from the reference, which alone could not tell a tween without a target
    // from one whose target was destroyed.
    core->hasTarget = target.get() != nullptr;
    core->target = target;
    core->track = std::move(track);
    core->duration = std::max(duration, 0.0f);
    return Add(std::move(core));
}

TweenId TweenSystem::CreateSequence() {
    auto core = std::make_unique<TweenCore>();
    core->isSequence = true;
    core->ease = Ease::Linear;
    return Add(std::move(core));
}

TweenCore* TweenSystem::Find(TweenId id) {
    if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
    Slot& s = slots_[id.slot];
    // A killed tween is hidden at once, though its core stays in the slot until a sweep. Cores are
    // held by pointer, so a result stays valid when slots_ grows.
    if (s.generation != id.generation || !s.core || s.core->killed) return nullptr;
    return s.core.get();
}

bool TweenSystem::SequenceInsert(TweenId sequence, double at, TweenId child, bool join) {
    TweenCore* seq = Find(sequence);
    TweenCore* c = Find(child);
    if (seq == nullptr || c == nullptr || !seq->isSequence || seq->started || c == seq ||
        c->nested || c->started) {
        return false;
    }
    c->nested = true;
    // A nested tween loops within its sequence's timeline, so it cannot loop forever.
    if (c->loops < 0) c->loops = 1;
    // The child's span must be known before its start values are captured, so duration is taken as
    // seconds, not as a speed.
    c->speedBased = false;
    if (join) at = seq->lastAddedStart;
    at = std::max(at, 0.0);
    SequenceItem item;
    item.start = at;
    item.child = child;
    InsertInOrder(seq->items, std::move(item));
    seq->lastAddedStart = at;
    // Computed after the loop count is settled. A child at 3 with delay 0.5 and two loops of 1
    // second ends at 5.5; changing its settings after this does not move the sequence's end.
    seq->sequenceDuration = std::max(seq->sequenceDuration, at + c->SpanInSequence());
    return true;
}

bool TweenSystem::SequenceAppend(TweenId sequence, TweenId child) {
    TweenCore* seq = Find(sequence);
    return seq != nullptr && SequenceInsert(sequence, seq->sequenceDuration, child, false);
}

bool TweenSystem::SequenceJoin(TweenId sequence, TweenId child) {
    return SequenceInsert(sequence, 0, child, true);
}

void TweenSystem::SequenceAppendInterval(TweenId sequence, double seconds) {
    TweenCore* seq = Find(sequence);
    if (seq == nullptr || !seq->isSequence || seq->started || seconds <= 0) return;
    // A join after this starts together with the gap: 2 seconds plus an interval of 1 puts a join
    // at 2 and an append at 3.
    seq->lastAddedStart = seq->sequenceDuration;
    seq->sequenceDuration += seconds;
}

void TweenSystem::SequencePrependInterval(TweenId sequence, double seconds) {
    TweenCore* seq = Find(sequence);
    if (seq == nullptr || !seq->isSequence || seq->started || seconds <= 0) return;
    for (SequenceItem& item : seq->items) item.start += seconds;
    seq->lastAddedStart += seconds;
    seq->sequenceDuration += seconds;
}

void TweenSystem::SequenceInsertCallback(TweenId sequence, double at,
                                         std::function<void()> callback) {
    TweenCore* seq = Find(sequence);
    if (seq == nullptr || !seq->isSequence || seq->started) return;
    at = std::max(at, 0.0);
    SequenceItem item;
    item.start = at;
    item.isCallback = true;
    item.callback = std::move(callback);
    InsertInOrder(seq->items, std::move(item));
    seq->lastAddedStart = at;
    // A callback takes no time itself but stretches the sequence to reach it, or its time would
    // not be played.
    seq->sequenceDuration = std::max(seq->sequenceDuration, at);
}

void TweenSystem::SequenceAppendCallback(TweenId sequence, std::function<void()> callback) {
    TweenCore* seq = Find(sequence);
    if (seq == nullptr) return;
    SequenceInsertCallback(sequence, seq->sequenceDuration, std::move(callback));
}

void TweenSystem::Kill(TweenId id, bool complete) {
    TweenCore* core = Find(id);
    if (core == nullptr || core->nested) return;
    // Complete comes first because it does nothing on a killed tween. It can leave a tween without
    // autoKill alive, so the flag is set here as well.
    if (complete) core->Complete(*this);
    core->killed = true;
}

bool TweenSystem::Matches(const TweenCore& core, const Object* target) const {
    if (target == nullptr || !core.hasTarget) return false;
    const Object* t = core.target.get();
    if (t == nullptr) return false;
    if (t == target) return true;
    const auto* component = dynamic_cast<const Component*>(t);
    return component != nullptr && static_cast<const Object*>(component->gameObject()) == target;
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
    int count = 0;
    // Completion callbacks may grow roots_, which would invalidate iterators. The index also
    // reaches tweens they add, so matching ones are killed and counted too.
    for (size_t i = 0; i < roots_.size(); ++i) {
        TweenCore* core = slots_[roots_[i]].core.get();
        if (!LiveRoot(core) || !Matches(*core, target)) continue;
        Kill(core->id, complete);
        ++count;
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    int count = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        TweenCore* core = slots_[roots_[i]].core.get();
        if (!LiveRoot(core)) continue;
        Kill(core->id, complete);
        ++count;
    }
    return count;
}

bool TweenSystem::IsTweening(const Object* target) {
    for (uint32_t slot : roots_) {
        const TweenCore* core = slots_[slot].core.get();
        // A finished tween kept alive with autoKill off still counts here, since finishing leaves
        // playing set; playingCount leaves it out.
        if (LiveRoot(core) && core->playing && Matches(*core, target)) return true;
    }
    return false;
}

int TweenSystem::activeCount() const {
    int count = 0;
    for (uint32_t slot : roots_) {
        const TweenCore* core = slots_[slot].core.get();
        if (LiveRoot(core)) ++count;
    }
    return count;
}

int TweenSystem::playingCount() const {
    int count = 0;
    for (uint32_t slot : roots_) {
        const TweenCore* core = slots_[slot].core.get();
        if (LiveRoot(core) && core->playing && !core->completed) ++count;
    }
    return count;
}

void TweenSystem::Update() {
    const long long frame = engine_.frameCount();
    const double scaled = engine_.deltaTime();
    const double unscaled = engine_.unscaledDeltaTime();
    updating_ = true;
    // Callbacks may create tweens, which grows roots_; those start next frame.
    for (size_t i = 0; i < roots_.size(); ++i) {
        // Looked up afresh on each pass, since a callback may have reallocated roots_ or slots_.
        TweenCore* core = slots_[roots_[i]].core.get();
        if (!LiveRoot(core) || core->createdFrame >= frame) continue;
        core->Advance(*this, core->unscaled ? unscaled : scaled);
    }
    updating_ = false;
    Sweep();
}

void TweenSystem::OnSceneUnloaded() {
    for (uint32_t slot : roots_) {
        TweenCore* core = slots_[slot].core.get();
        if (core != nullptr && !core->TargetAlive()) core->killed = true;
    }
    Sweep();
}

void TweenSystem::Sweep() {
    if (updating_) return;
    size_t kept = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        const uint32_t slot = roots_[i];
        TweenCore* core = slots_[slot].core.get();
        if (core == nullptr) continue;
        if (core->nested) continue;  // owned by its sequence from now on
        if (core->killed) {
            Free(slot);
            continue;
        }
        roots_[kept++] = slot;
    }
    roots_.resize(kept);
    // OnKill may create tweens, so it runs once the tables are consistent again.
    std::vector<std::function<void()>> onKills = std::move(pendingOnKill_);
    pendingOnKill_.clear();
    for (auto& onKill : onKills) onKill();
}

void TweenSystem::Free(uint32_t slot) {
    // Taking the core out and advancing the generation makes old ids stale, while the local
    // pointer keeps the items readable below.
    std::unique_ptr<TweenCore> core = std::move(slots_[slot].core);
    ++slots_[slot].generation;
    free_.push_back(slot);
    if (core->onKill) pendingOnKill_.push_back(std::move(core->onKill));
    for (const SequenceItem& item : core->items) {
        if (item.isCallback) continue;
        const TweenId child = item.child;
        // Checked on the slot directly, since Find hides killed children and these must be freed
        // too.
        if (child.slot < slots_.size() && slots_[child.slot].generation == child.generation &&
            slots_[child.slot].core) {
            Free(child.slot);
        }
    }
}

}  // namespace pf
