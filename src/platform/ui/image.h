#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace pf::ui {

// A named sprite of the sprite registry (or a plain rectangle when the name is empty) drawn over
// the element's rectangle, tinted by the colour.
class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
    // 1 right, 2 top, 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    Kind kind() const override { return Kind::Image; }

    std::string sprite;
    // Simple stretches the sprite; Sliced keeps the sprite's borders at their size (panels of
    // any size from one rounded rectangle); Filled shows the `fillAmount` part.
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace pf::ui
