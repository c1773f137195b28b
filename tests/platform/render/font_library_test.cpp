#include <gtest/gtest.h>

#include <string>

#include "platform/log/log.h"
#include "platform/render/font_library.h"

namespace pf {
namespace {

struct LanguageCase {
    const char* language;
    const char* text;
    bool latinFontCovers;  // whether DejaVu Sans alone has every character
};

// A line of each of the app's languages, as its screens show them.
const LanguageCase kLanguages[] = {
    {"English", "Merge the dice, reach seven!", true},
    {"ChineseSimplified", "合并骰子，拿到七点！设置 音乐 声音", false},
    {"Japanese", "サイコロを合わせて、7を目指そう！ゲーム開始", false},
    {"Russian", "Соединяйте кубики и получите семь!", true},
    {"Indonesian", "Gabungkan dadu, capai angka tujuh!", true},
    {"Portuguese", "Junte os dados e chegue ao sete! Ação, opções", true},
};

class FontTest : public ::testing::Test {
protected:
    FontLibrary fonts_;
};

TEST_F(FontTest, EveryLanguageOfTheAppHasAllItsGlyphs) {
    ASSERT_TRUE(fonts_.available());
    for (const LanguageCase& c : kLanguages) {
        EXPECT_EQ(fonts_.MissingGlyphs(c.text), 0) << c.language;
        // Drawn, the text is as wide as measured: no glyph fell back to an empty box of its own.
        const Image image = fonts_.Render({.text = c.text, .pixelSize = 40});
        EXPECT_EQ(image.width, fonts_.MeasureWidth(c.text, "", 40)) << c.language;
        EXPECT_GT(image.width, 200) << c.language;
        // Without the app font, Chinese and Japanese would be boxes: the app font is what covers
        // them.
        EXPECT_EQ(fonts_.MissingGlyphs(c.text, "DejaVuSans") == 0, c.latinFontCovers) << c.language;
    }
}

TEST_F(FontTest, LatinOnlyFontMissesChineseGlyphsTheAppFontHas) {
    // DejaVu alone has no Chinese: the comparison shows the app font is what covers it.
    const std::string chinese = "合并骰子";
    EXPECT_EQ(fonts_.MissingGlyphs(chinese, "DejaVuSans"), 4);
    EXPECT_EQ(fonts_.MissingGlyphs(chinese), 0);
    // Missing-glyph boxes are all one width; real glyphs of the app font are wider.
    EXPECT_NE(fonts_.MeasureWidth(chinese, "DejaVuSans", 40), fonts_.MeasureWidth(chinese, "", 40));
}

TEST_F(FontTest, MissingGlyphsAndBadTextNeverFail) {
    LogCapture log;
    // A private-use character no font has, and bytes that are not UTF-8.
    const std::string text =
        "a\xEE\x80\x80"
        "b\xFF\xC3";
    EXPECT_EQ(fonts_.MissingGlyphs("\xEE\x80\x80"), 1);
    const Image image = fonts_.Render({.text = text, .pixelSize = 30});
    EXPECT_GT(image.width, 0);
    fonts_.Render({.text = text, .pixelSize = 30});
    int warnings = 0;
    for (const LogLine& line : log.Take()) {
        if (line.text.find("U+E000") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    // An unknown font name falls back to the app font; a name with a path in it is not opened.
    EXPECT_EQ(fonts_.MissingGlyphs("骰子", "NoSuchFont"), 0);
    EXPECT_EQ(fonts_.MissingGlyphs("骰子", "../../etc/passwd"), 0);
    EXPECT_TRUE(fonts_.Render({.text = "", .pixelSize = 30}).Empty());
}

TEST_F(FontTest, WrappingBreaksAtSpacesAndBetweenChineseCharacters) {
    const int line = fonts_.Render({.text = "word", .pixelSize = 30}).height;
    const Image words =
        fonts_.Render({.text = "one two three four", .pixelSize = 30, .wrapWidth = 120});
    EXPECT_LE(words.width, 120);
    EXPECT_GT(words.height, 2 * line);
    const Image chinese =
        fonts_.Render({.text = "合并骰子合并骰子合并骰子", .pixelSize = 30, .wrapWidth = 100});
    EXPECT_LE(chinese.width, 100);
    EXPECT_GT(chinese.height, 2 * line);
    // "\n" always breaks; without wrapping the line is as wide as measured.
    const Image two = fonts_.Render({.text = "one\ntwo", .pixelSize = 30});
    EXPECT_GT(two.height, line);
    EXPECT_EQ(two.width, fonts_.MeasureWidth("one\ntwo", "", 30));
    // A word longer than the line is broken between its letters rather than overflowing.
    const Image longWord =
        fonts_.Render({.text = "abcdefghijklmnopqrstuvwxyz", .pixelSize = 30, .wrapWidth = 90});
    EXPECT_LE(longWord.width, 90);
}

}  // namespace
}  // namespace pf
