#pragma once

namespace pf {

// Turns the real time between displayed frames into a number of fixed update steps. Time is
// gathered across frames; when a frame was so slow that more than `maxStepsPerFrame` steps are
// due, only that many run and the rest of the time is dropped, so a slow frame makes the game
// slow down for a moment instead of spiralling into ever longer catch-ups.
class FramePacer {
public:
    explicit FramePacer(double stepSeconds, int maxStepsPerFrame = 4);

    // Adds the real time that passed; answers how many steps to run now.
    int Advance(double elapsedSeconds);
    // Real time until the next step is due (0 when one is due now).
    double untilNextStep() const;
    double step() const { return step_; }
    // A new step length (the target frame rate changed); gathered time is kept.
    void SetStep(double stepSeconds);
    // Forgets gathered time (after a pause, the time away is not caught up).
    void Reset() { gathered_ = 0; }

private:
    double step_;
    int maxSteps_;
    double gathered_ = 0;
};

}  // namespace pf
