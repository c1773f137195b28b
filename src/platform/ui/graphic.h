#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf::ui {

// Base of everything the canvas draws (images and texts). `raycastTarget` makes the element
// take pointer hits: a hit element stops the pointer from reaching what lies under it.
class Graphic : public Component {
public:
    // What the graphic is, so drawing every element of every frame need not cast to find out.
    enum class Kind : std::uint8_t { Image, Text };
    virtual Kind kind() const = 0;

    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    // The colour a button or toggle lays over this graphic for its pressed or disabled look; it
    // multiplies the colour and leaves it as game code set it.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

}  // namespace pf::ui
