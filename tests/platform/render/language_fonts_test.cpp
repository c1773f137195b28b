/*
 * Checks that two font names lead to the expected files on the machine running the test, and that
 * sample texts in six languages can be drawn with each. One log capture spans both names, so a
 * warning from either fails the test.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "platform/log/log.h"
#include "platform/render/font_library.h"

namespace pf {
namespace {

// Alpha is the last of each pixel's four bytes, so counting starts at index 3.
int InkedPixels(const Image& image) {
    int inked = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) inked += image.pixels[i] > 0 ? 1 : 0;
    return inked;
}

// The hub's language fonts are real font files, each drawing every language the hub switches
// to, and the Russian one is a face of its own.
TEST(LanguageFonts, EachNameIsAFontFileThatDrawsTheHubsLanguages) {
    LogCapture log;
    FontLibrary fonts;
    const char* texts[] = {"Settings and sound", "Настройки и звук",     "设置和声音",
                           "設定とサウンド",     "Pengaturan dan suara", "Configurações e som"};
    const std::pair<const char*, const char*> cases[] = {
        {"font/font_common", "wqy-microhei.ttc"},
        {"font/font_ru", "DejaVuSansCondensed.ttf"},
    };
    for (const auto& [name, file] : cases) {
        const std::string path = fonts.PrimaryFile(name);
        EXPECT_EQ(std::filesystem::path(path).filename(), file) << name;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << name << ": " << path;
        TTF_Font* opened = nullptr;
        // SDL_ttf must be initialised before it opens a font; if it is not, opened stays null and
        // the next check fails.
        if (TTF_WasInit() != 0) opened = TTF_OpenFont(path.c_str(), 20);
        EXPECT_NE(opened, nullptr) << path;
        if (opened != nullptr) TTF_CloseFont(opened);
        for (const char* text : texts) {
            EXPECT_EQ(fonts.MissingGlyphs(text, name), 0) << name << ": " << text;
            TextRequest request;
            request.text = text;
            request.font = name;
            // Finding the glyphs does not prove that they were drawn, so the rendered picture must
            // hold ink too.
            EXPECT_GT(InkedPixels(fonts.Render(request)), 50) << name << ": " << text;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "no font fell back";
}

}  // namespace
}  // namespace pf
