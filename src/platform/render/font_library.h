#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/image/image.h"

namespace pf {

enum class TextAlign { Left, Centre, Right };

// What to lay out: UTF-8 text in a font at a pixel size; with a wrap width, lines break at
// spaces and between CJK characters to fit it; "\n" always breaks.
struct TextRequest {
    std::string_view text;
    std::string font;  // empty or "default": the app font
    int pixelSize = 32;
    int wrapWidth = 0;  // pixels; 0: no wrapping
    float lineSpacing = 1.0f;
    TextAlign align = TextAlign::Left;
};

// The app's fonts through SDL_ttf. The app font is WenQuanYi Micro Hei (Latin, Cyrillic,
// Chinese, Japanese) with DejaVu Sans behind it for what it lacks; "DejaVuSans" names DejaVu
// alone. The hub's language fonts are "font/font_common", the app font, and "font/font_ru",
// DejaVu Sans Condensed with the app font behind it. Any other name is a file
// assets/Fonts/<name>.ttf. A missing font file or glyph never
// fails: the next font is used, or a box is drawn, and one warning is logged.
class FontLibrary {
public:
    explicit FontLibrary(std::string assetsPath = "");
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Whether any font could be opened at all.
    bool available();
    // The file that draws `font`'s characters first (the first of its files that opens), or
    // empty when none does.
    std::string PrimaryFile(const std::string& font);
    // The number of characters (other than spaces and line breaks) no font of `font` has.
    int MissingGlyphs(std::string_view text, const std::string& font = "");
    // The width in pixels of the widest line, without wrapping.
    int MeasureWidth(std::string_view text, const std::string& font, int pixelSize);
    // The text as white glyphs on transparent pixels, lines aligned within the widest one; an
    // empty image for empty text or no font.
    Image Render(const TextRequest& request);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf
