#pragma once

namespace pf {

// The standard Penner easing curves.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float kDefaultBackOvershoot = 1.70158f;

// The curve's value at `t` in [0, 1]: 0 at t = 0 and 1 at t = 1 (back and elastic curves leave
// [0, 1] in between). `overshoot` shapes the back curves only.
float Evaluate(Ease ease, float t, float overshoot = kDefaultBackOvershoot);

}  // namespace pf
