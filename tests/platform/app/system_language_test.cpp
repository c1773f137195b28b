/*
 * Checks the way from a desktop locale to one of a fixed set of language names.
 * SystemLanguageForLocale maps a single locale, SystemLanguageFromLocales reduces a list in order
 * of preference to one name, and DesktopLocales supplies such a list from the environment. The
 * command line test shows how --lang and --headless change the language the engine is given.
 */
#include "platform/app/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/command_line.h"

namespace pf {
namespace {

TEST(SystemLanguage, LocalesMapToTheEnumerationsNames) {
    // The encoding after the dot and the modifier after @ do not matter, and the older codes in
    // and iw are accepted. For Chinese the rest of the locale decides, and the script beats the
    // region: zh_HK is Traditional, but zh-Hans-HK is Simplified. A bare zh is Simplified.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"en", "English"},
        {"ja_JP.UTF-8", "Japanese"},
        {"ru_RU.KOI8-R", "Russian"},
        {"pt_BR", "Portuguese"},
        {"id_ID", "Indonesian"},
        {"in", "Indonesian"},
        {"de_DE@euro", "German"},
        {"nb_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"iw_IL", "Hebrew"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh-Hans-HK", "ChineseSimplified"},
        {"zh_TW.Big5", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"ZH-hant-tw", "ChineseTraditional"},
        {"sw_KE", "Unknown"},
        {"tlh", "Unknown"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(SystemLanguageForLocale(locale), language) << locale;
    }
    // These name no language at all, so there is no value. That differs from Unknown, which sw_KE
    // gets for a language the enumeration lacks.
    for (const char* none : {"", "C", "C.UTF-8", "POSIX", ".UTF-8"}) {
        EXPECT_EQ(SystemLanguageForLocale(none), std::nullopt) << none;
    }
}

TEST(SystemLanguage, TheFirstLocaleWithAKnownLanguageDecides) {
    struct Case {
        std::vector<std::string> locales;
        const char* language;
    };
    // Both kinds of miss are passed over while a known language may follow, so sw_KE then fr_FR
    // gives French. If nothing is known, the result is Unknown when some locale did name a
    // language and English when none did.
    const Case cases[] = {
        {{}, "English"},
        {{"C", "POSIX"}, "English"},
        {{"C.UTF-8", "ja_JP.UTF-8"}, "Japanese"},
        {{"ru_RU", "en_US"}, "Russian"},
        {{"sw_KE", "fr_FR"}, "French"},
        {{"sw_KE"}, "Unknown"},
        {{"zh_TW", "zh_CN"}, "ChineseTraditional"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguageFromLocales(c.locales), c.language)
            << ::testing::PrintToString(c.locales);
    }
}

TEST(SystemLanguage, NamesAreTheEnumerationsWhateverTheCase) {
    EXPECT_EQ(SystemLanguageNames().size(), 43u);
    EXPECT_EQ(CanonicalSystemLanguage("chinesesimplified"), "ChineseSimplified");
    EXPECT_EQ(CanonicalSystemLanguage("RUSSIAN"), "Russian");
    EXPECT_EQ(CanonicalSystemLanguage("Unknown"), "Unknown");
    EXPECT_EQ(CanonicalSystemLanguage("Klingon"), std::nullopt);
    // Locale codes are not names; they are mapped by SystemLanguageForLocale.
    EXPECT_EQ(CanonicalSystemLanguage("ru"), std::nullopt);
    EXPECT_EQ(CanonicalSystemLanguage(""), std::nullopt);
}

TEST(SystemLanguage, TheDesktopsEnvironmentIsRead) {
    // SDL reads $LANG on this desktop too; what matters is that the language comes through.
    const char* saved = std::getenv("LANG");
    // Copied before setenv, which may invalidate the pointer from getenv. After that, saved is
    // only tested for null.
    const std::string kept = saved != nullptr ? saved : "";
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    ::unsetenv("LC_ALL");
    // Held in a variable so that LANG is already restored when the expectation runs.
    const std::vector<std::string> locales = DesktopLocales();
    if (saved != nullptr) {
        ::setenv("LANG", kept.c_str(), 1);
    } else {
        ::unsetenv("LANG");
    }
    EXPECT_EQ(SystemLanguageFromLocales(locales), "Japanese") << ::testing::PrintToString(locales);
}

TEST(CommandLine, LangForcesALanguageAndTheWindowOtherwiseTakesTheDesktops) {
    LaunchDefaults desktop;
    // Passed in as data, so the outcome does not depend on the language of the machine running the
    // test.
    desktop.desktopLanguage = "Japanese";
    struct Case {
        std::vector<std::string> args;
        const char* language;
    };
    // --lang wins with or without --headless. Without it, --headless gives English even though the
    // desktop says Japanese, and a window takes the desktop's language. The name comes back in the
    // enumeration's spelling, whatever case was typed.
    const Case cases[] = {
        {{}, "Japanese"},
        {{"--headless"}, "English"},
        {{"--lang", "Russian"}, "Russian"},
        {{"--headless", "--lang", "chinesetraditional"}, "ChineseTraditional"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine(c.args, desktop);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->engine.systemLanguage, c.language)
            << ::testing::PrintToString(c.args);
    }
    // The option takes names, not locales, so ja_JP is refused. The error must quote the value,
    // which makes even an empty one visible as ''.
    for (const char* bad : {"Klingon", "ja_JP", ""}) {
        const auto parsed = ParseCommandLine({"--lang", bad}, desktop);
        EXPECT_FALSE(parsed.options) << bad;
        EXPECT_NE(parsed.error.find("--lang"), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find(std::string("'") + bad + "'"), std::string::npos)
            << parsed.error;
    }
}

}  // namespace
}  // namespace pf
