#pragma once

namespace pf {

// Turns the real time between displayed frames into a number of fixed update steps. Time is
// gathered across frames; when a frame was so slow that more than `maxStepsPerFrame` steps are
// due, only that many run and the rest of the time is dropped, so a slow frame makes the game
// slow down for a moment instead of spiralling into ever longer catch-ups.
//
// A step may run up to `earlySeconds` before it is due, the time owed being paid back from the
// next frames: a display synchronised at the step rate delivers frames a little early or late,
// and without this leeway an early one would run no step and the next one two.
class FramePacer {
public:
    explicit FramePacer(double stepSeconds, int maxStepsPerFrame = 4, double earlySeconds = 0);

    // Adds the real time that passed; answers how many steps to run now.
    int Advance(double elapsedSeconds);
    // Real time until the next step may run (0 when one may run now).
    double untilNextStep() const;
    double step() const { return step_; }
    // A new step length (the target frame rate changed); gathered time is kept.
    void SetStep(double stepSeconds);
    // Forgets gathered time (after a pause, the time away is not caught up).
    void Reset() { gathered_ = 0; }

private:
    double early() const;

    double step_;
    int maxSteps_;
    double early_;
    double gathered_ = 0;  // below 0 while a step that ran early is owed
};

}  // namespace pf
