#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/tween/tween_core.h"

namespace pf {

class Engine;
class Object;

// Owns and advances every tween of an engine. Tweens advance in the systems' Update hook with the
// frame's scaled delta time, or the unscaled one when set so; a tween created during a frame
// first advances in the next frame, as components start in the frame after they were added.
// Killed tweens are freed after the update pass, so a callback may kill any tween (itself too).
class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Update() override;
    // Tweens whose target went with the scene are dropped.
    void OnSceneUnloaded() override;

    // A tween driving `track` for `duration` seconds; `target` (may be null) identifies it for
    // KillTweensOf and kills it silently once destroyed.
    TweenId CreateTween(Ref<Object> target, std::unique_ptr<tween_detail::Track> track,
                        float duration);
    TweenId CreateSequence();
    // The live tween of `id`, or null once it ended or was killed.
    tween_detail::TweenCore* Find(TweenId id);

    // Sequence building; false when `child` cannot be nested (ended, started, nested already,
    // or the sequence itself).
    bool SequenceInsert(TweenId sequence, double at, TweenId child, bool join);
    bool SequenceAppend(TweenId sequence, TweenId child);
    bool SequenceJoin(TweenId sequence, TweenId child);
    void SequenceAppendInterval(TweenId sequence, double seconds);
    void SequencePrependInterval(TweenId sequence, double seconds);
    void SequenceInsertCallback(TweenId sequence, double at, std::function<void()> callback);
    void SequenceAppendCallback(TweenId sequence, std::function<void()> callback);

    void Kill(TweenId id, bool complete);
    // Kills the tweens whose target is `target` or one of its components (when it is a
    // GameObject); answers how many.
    int KillTweensOf(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target);
    // Live top-level tweens and sequences (nested ones count with their sequence).
    int activeCount() const;
    int playingCount() const;

private:
    struct Slot {
        std::unique_ptr<tween_detail::TweenCore> core;
        uint32_t generation = 1;
    };
    TweenId Add(std::unique_ptr<tween_detail::TweenCore> core);
    bool Matches(const tween_detail::TweenCore& core, const Object* target) const;
    void Sweep();
    void Free(uint32_t slot);

    Engine& engine_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> roots_;  // top-level tweens in creation order
    std::vector<std::function<void()>> pendingOnKill_;
    bool updating_ = false;
};

}  // namespace pf
