#include "platform/desktop/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace pf {
namespace {

// Time that is a whole number of steps up to rounding counts as that many steps.
constexpr double kSlack = 1e-9;

}  // namespace

FramePacer::FramePacer(double stepSeconds, int maxStepsPerFrame, double earlySeconds)
    : step_(stepSeconds > 0 ? stepSeconds : 1.0 / 60),
      maxSteps_(std::max(1, maxStepsPerFrame)),
      early_(std::isfinite(earlySeconds) ? std::max(0.0, earlySeconds) : 0) {}

void FramePacer::SetStep(double stepSeconds) {
    if (stepSeconds > 0) step_ = stepSeconds;
}

// Never half a step or more: otherwise every frame would run a step, however fast it came.
double FramePacer::early() const {
    return std::min(early_, step_ / 2);
}

int FramePacer::Advance(double elapsedSeconds) {
    if (std::isfinite(elapsedSeconds) && elapsedSeconds > 0) gathered_ += elapsedSeconds;
    const double due = std::floor((gathered_ + early() + kSlack) / step_);
    if (due > maxSteps_) {
        gathered_ = 0;  // the rest of a slow frame is dropped
        return maxSteps_;
    }
    const int steps = static_cast<int>(std::max(0.0, due));
    gathered_ -= steps * step_;
    return steps;
}

double FramePacer::untilNextStep() const {
    return std::max(0.0, step_ - early() - gathered_ - kSlack);
}

}  // namespace pf
