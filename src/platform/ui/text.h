#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace pf::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// UTF-8 text drawn inside the element's rectangle. `font` names a font of the font library
// (empty: the app font, which covers Latin, Cyrillic, Chinese and Japanese); `fontSize` is in
// canvas units. With `wrap`, lines break at spaces (and between CJK characters) to fit the width;
// "\n" always breaks. `lineSpacing` multiplies the font's line height.
class Text : public Cloneable<Text, Graphic> {
public:
    Kind kind() const override { return Kind::Text; }

    std::string font;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    bool wrap = true;

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

private:
    std::string text_;
};

}  // namespace pf::ui
