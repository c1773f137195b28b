/*
 * Turns elapsed time into values for one tween or a whole sequence. Advance spends the delay, runs
 * Startup once and passes the new time to GotoPosition, which splits it into a loop index and a
 * time within that loop. Render eases that time and hands it to the track or to RenderSequence,
 * which moves children through their own GotoPosition. Callbacks can kill the tween midway, so the
 * killed flag is checked again before further ones run.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/tween_system.h"

namespace pf::tween_detail {

double TweenCore::SpanInSequence() const {
    const double perLoop = isSequence ? sequenceDuration : duration;
    return delay + perLoop * std::max(loops, 1);
}

void TweenCore::Advance(TweenSystem& system, double dt) {
    if (killed || !playing || completed) return;
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time beyond the delay is carried into the animation: delay 0.5 with 0.4 already elapsed
        // and dt 0.25 leave 0.15.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    if (!started) {
        Startup(system);
        if (killed) return;
    }
    GotoPosition(system, position + dt, true);
}

void TweenCore::Startup(TweenSystem& /*system*/) {
    started = true;
    if (isSequence) {
        loopDuration = sequenceDuration;
    } else {
        if (track) track->Capture(relative);
        loopDuration = duration;
        // Inside a sequence the duration was already laid out on the timeline, so it stays.
        if (speedBased && !nested) {
            // Here duration is a speed: a distance of 10 at 5 units per second gives loops of 2
            // seconds.
            loopDuration = duration > 0 ? track->Distance() / duration : 0;
        }
    }
    if (loopDuration < 0) loopDuration = 0;
    if (onStart) onStart();
}

void TweenCore::GotoPosition(TweenSystem& system, double to, bool fire) {
    if (loopDuration <= 0) {
        // Nothing to animate over: the end state at once, whatever the loops say.
        position = 0;
        FinishAtEnd(system, fire);
        return;
    }
    const double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    const auto loopAt = [&](double p) {
        return static_cast<long long>(std::floor(p / loopDuration));
    };
    const bool reachesEnd = !endless() && to >= full;
    // At the exact end the division would name a loop past the last: two loops of 1 second at 2
    // give index 2, so the last index, 1, is used instead.
    const long long lastLoop = reachesEnd ? std::max(loops, 1) - 1 : loopAt(to);
    if (fire && to > position) {
        // Loop ends crossed on the way: each one is rendered at its end for the step callbacks
        // and for sequences, whose callbacks must see every loop.
        const bool everyLoopMatters = static_cast<bool>(onStepComplete) || isSequence;
        // With loops of 1 second, going from 0.5 to 2.25 passes the ends of loops 0 and 1 here;
        // loop 2 is rendered at 0.25 below.
        for (long long k = loopAt(position); k < lastLoop; ++k) {
            if (everyLoopMatters) Render(system, k, loopDuration);
            if (killed) return;
            if (onStepComplete) onStepComplete();
            if (killed) return;
        }
    }
    position = to;
    if (reachesEnd) {
        FinishAtEnd(system, fire);
        return;
    }
    completed = false;
    Render(system, lastLoop, to - static_cast<double>(lastLoop) * loopDuration);
    if (killed) return;
    if (fire && onUpdate) onUpdate();
}

void TweenCore::FinishAtEnd(TweenSystem& system, bool fire) {
    // Read before the flag is set, so a tween put at its end again does not repeat its step and
    // completion callbacks.
    const bool wasCompleted = completed;
    Render(system, std::max(loops, 1) - 1, loopDuration);
    if (killed) return;
    completed = true;
    if (fire && onUpdate) onUpdate();
    if (killed) return;
    if (fire && !wasCompleted) {
        if (onStepComplete) onStepComplete();
        if (killed) return;
        if (onComplete) onComplete();
    }
    // A nested tween stays alive at its end because its sequence may rewind and play it again.
    if (!nested && autoKill) killed = true;
}

void TweenCore::Complete(TweenSystem& system) {
    if (killed || nested) return;
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    if (!started) {
        delayElapsed = delay;
        Startup(system);
        if (killed) return;
    }
    if (!endless() || loopDuration <= 0) {
        GotoPosition(system, FullDuration(), true);
        return;
    }
    // An endless tween completes the loop it is in.
    const long long loop = static_cast<long long>(std::floor(position / loopDuration));
    // Crossing into the next loop fires onStepComplete but leaves that loop's first value showing,
    // so the Render below puts the end back: from 3 with loops of 2 seconds it goes to 4, then
    // shows loop 1 at 2.
    GotoPosition(system, static_cast<double>(loop + 1) * loopDuration, true);
    if (killed) return;
    Render(system, loop, loopDuration);
    if (killed) return;
    completed = true;
    if (onComplete) onComplete();
    if (autoKill) killed = true;
}

void TweenCore::Restart(TweenSystem& system) {
    if (killed || nested) return;
    // A tween that had started keeps that flag, so its next run reuses the captured start values
    // and onStart does not fire again.
    if (started && TargetAlive()) {
        if (isSequence) {
            SequenceBackward(system, 0);
            sequencePrevious = 0;
            // -1 means no loop has been played yet, so the next render skips the rewind and lets
            // callbacks at time 0 fire.
            sequenceLoop = -1;
        } else if (track) {
            track->Apply(Evaluate(ease, 0, overshoot), 0);
        }
    }
    position = 0;
    delayElapsed = 0;
    completed = false;
    playing = true;
}

void TweenCore::Render(TweenSystem& system, long long loop, double timeInLoop) {
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    double raw = loopDuration > 0 ? timeInLoop / loopDuration : 1.0;
    // Odd loops run backwards: a quarter into loop 1 becomes progress 0.75. The flip comes before
    // easing, so the way back retraces the same curve.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) raw = 1.0 - raw;
    const float eased = Evaluate(ease, static_cast<float>(raw), overshoot);
    if (isSequence) {
        RenderSequence(system, static_cast<double>(eased) * loopDuration, loop);
    } else if (track) {
        track->Apply(eased, loopType == LoopType::Incremental ? loop : 0);
    }
}

void TweenCore::RenderSequence(TweenSystem& system, double localTime, long long loop) {
    if (loop != sequenceLoop) {
        if (sequenceLoop >= 0 && loopType != LoopType::Yoyo) {
            // A new loop of a restarting sequence: everything back to its start first.
            SequenceBackward(system, 0);
            if (killed) return;
            sequencePrevious = 0;
        }
        sequenceInclusive = true;
        sequenceLoop = loop;
    }
    // Forward steps cover the time after the last position up to the new one, so a callback on the
    // boundary is not repeated. A loop's first forward step also includes its starting point, for
    // callbacks at 0.
    if (localTime >= sequencePrevious) {
        SequenceForward(system, sequencePrevious, localTime, sequenceInclusive);
        sequenceInclusive = false;
    } else {
        SequenceBackward(system, localTime);
    }
    sequencePrevious = localTime;
}

void TweenCore::SequenceForward(TweenSystem& system, double from, double to, bool inclusive) {
    for (size_t i = 0; i < items.size() && !killed; ++i) {
        // A callback may add nothing to the sequence, but copy what is needed before calling.
        const SequenceItem& item = items[i];
        if (item.isCallback) {
            const bool crossed =
                (inclusive ? item.start >= from : item.start > from) && item.start <= to;
            if (crossed && item.callback) {
                const auto callback = item.callback;
                callback();
            }
            continue;
        }
        TweenCore* child = system.Find(item.child);
        if (child == nullptr || child->killed) continue;
        const double childStart = item.start + child->delay;
        if (to < childStart) continue;
        if (!child->started) {
            if (!child->TargetAlive()) {
                child->killed = true;
                continue;
            }
            child->Startup(system);
            if (killed || child->killed) continue;
        }
        const double local = std::min(to - childStart, child->FullDuration());
        if (child->completed && local >= child->FullDuration()) continue;
        child->GotoPosition(system, local, true);
    }
}

void TweenCore::SequenceBackward(TweenSystem& system, double to) {
    // Going from the last item to the first lets the earliest child write last, so its start value
    // stands when several drive the same property.
    for (size_t i = items.size(); i-- > 0 && !killed;) {
        const SequenceItem& item = items[i];
        if (item.isCallback) continue;
        TweenCore* child = system.Find(item.child);
        if (child == nullptr || child->killed || !child->started) continue;
        const double local = std::max(0.0, to - item.start - child->delay);
        if (child->loopDuration <= 0) {
            // An instant step has no timeline to rewind along: back before it, its start value.
            if (to < item.start + child->delay && child->completed) {
                if (child->track && child->TargetAlive()) child->track->Apply(0, 0);
                child->completed = false;
            }
            continue;
        }
        // Children already at or before this time stay put; the others move with fire off, which
        // silences their step, update and completion callbacks.
        if (local >= child->position) continue;
        child->GotoPosition(system, local, false);
    }
}

}  // namespace pf::tween_detail
