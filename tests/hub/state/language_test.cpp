/*
 * Checks how the hub picks its language at start, which text column each language id reads, and
 * how the texts on screen follow a change. The table of texts goes with the engine, so each test
 * fills it again. A LanguageComponent hands what it shows to a callback that appends it to a list,
 * so a test can count the redraws as well as read them.
 */
#include "hub/state/language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hub/state/configs.h"
#include "hub/state/hub_test_support.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

// A record whose every column is told apart by its text.
void PutGreeting() {
    // The columns after the key run cn, tw, en, id, hi, pt, jp, ru. No test here expects tw or hi,
    // so a language that read either of them would fail.
    Configs::TLanguages.Put("TXT_NO_1",
                            {"TXT_NO_1", "cn", "tw", "en", "id", "hi", "pt", "jp", "ru"});
}

class LanguageTest : public test::HubTest {
protected:
    // The stored id goes in after the engine starts, because a new engine begins with empty stored
    // settings, and before the first use of Language, which takes it over. An empty optional
    // leaves the key unset, as on a first start.
    void StartWithPhone(const std::string& phoneLanguage, std::optional<int> stored) {
        EngineConfig config = DefaultConfig();
        config.systemLanguage = phoneLanguage;
        StartEngine(config);
        if (stored) PlayerPrefs::SetInt("LocalData_LanguageId", *stored);
        PutGreeting();
    }
};

TEST_F(LanguageTest, OnlyFourLanguagesAreTakenOverAtStart) {
    struct Case {
        const char* phone;
        std::optional<int> stored;
        int wantId;
        const char* wantText;
    };
    // Only the ids 10, 22, 30 and 40 come out of a start. A stored 6 becomes 40, while a stored
    // 41, 20 or 28 falls back to 10, although Set accepts those ids later on.
    const Case cases[] = {
        {"Japanese", std::nullopt, 22, "jp"},
        {"German", std::nullopt, 10, "en"},
        {"Russian", std::nullopt, 30, "ru"},
        {"Chinese", std::nullopt, 40, "cn"},
        {"ChineseSimplified", std::nullopt, 40, "cn"},
        {"ChineseTraditional", std::nullopt, 10, "en"},
        {"Klingon", std::nullopt, 10, "en"},
        {"Japanese", 41, 10, "en"},  // a stored choice wins over the phone
        {"English", 20, 10, "en"},
        {"English", 28, 10, "en"},
        {"English", 6, 40, "cn"},
        {"English", 30, 30, "ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phone << " stored " << c.stored.value_or(-1));
        StartWithPhone(c.phone, c.stored);
        EXPECT_EQ(Language::GetInstance().Id(), c.wantId);
        EXPECT_EQ(Language::GetText("TXT_NO_1"), c.wantText);
        EXPECT_EQ(Language::GetFont(), c.wantId == 30 ? "font/font_ru" : "font/font_common");
        if (c.stored) {
            EXPECT_EQ(PlayerPrefs::GetInt("LocalData_LanguageId", -1), *c.stored)
                << "the stored choice is not rewritten";
        }
    }
}

TEST_F(LanguageTest, EachLanguageReadsItsColumnAndAMissingKeySaysSo) {
    PutGreeting();
    // Ids 6, 40 and 41 share the cn column, and 15, which has no column of its own, reads en.
    const std::pair<int, const char*> cases[] = {{10, "en"}, {6, "cn"},  {40, "cn"},
                                                 {41, "cn"}, {20, "id"}, {28, "pt"},
                                                 {22, "jp"}, {30, "ru"}, {15, "en"}};
    Language& language = Language::GetInstance();
    for (const auto& [id, want] : cases) {
        language.Set(id);
        EXPECT_EQ(Language::GetText("TXT_NO_1"), want) << id;
        EXPECT_EQ(PlayerPrefs::GetInt("LocalData_LanguageId", -1), id);
    }
    EXPECT_EQ(Language::GetText("TXT_NO_99999"), "ERROR NO TXT_NO_99999");
    EXPECT_EQ(Language::GetText(""), "ERROR NO ");
}

struct ShownText {
    std::vector<LanguageText> shown;
};

// The sink is captured by reference, so it must outlive every redraw of the text. A russianSpacing
// of 0 means that the text has no spacing of its own for Russian.
LanguageComponent* AddText(const char* name, ShownText& sink, const std::string& key,
                           float russianSpacing) {
    GameObject* object = CreateGameObject(name);
    auto* text = object->AddComponent<LanguageComponent>();
    text->m_id = key;
    text->m_linespace_ru = russianSpacing;
    text->m_text = [&sink](const LanguageText& t) { sink.shown.push_back(t); };
    return text;
}

TEST_F(LanguageTest, SettingRussianRedrawsEveryTextWithItsFontAndSpacing) {
    PutGreeting();
    ShownText title, label, gone;
    LanguageComponent* titleText = AddText("title", title, "TXT_NO_1", 0.8f);
    titleText->m_suffix = "!";
    AddText("label", label, "TXT_NO_2", 0.0f);
    LanguageComponent* goneText = AddText("gone", gone, "TXT_NO_1", 0.8f);
    int callbacks = 0;
    Language::GetInstance().AddEvent([&] { ++callbacks; });
    engine().StepFrames(1);  // the texts start and show themselves
    ASSERT_EQ(title.shown.size(), 1u);
    EXPECT_EQ(title.shown[0].text, "en!");
    EXPECT_EQ(title.shown[0].font, "font/font_common");
    EXPECT_EQ(title.shown[0].lineSpacing, std::optional<float>(0.5f));
    EXPECT_EQ(label.shown[0].text, "ERROR NO TXT_NO_2");

    // One of the three texts goes before the change, so its list must stay at the single entry
    // from the first frame.
    DestroyImmediate(goneText->gameObject());
    Language::GetInstance().Set(Language::RUSSIAN);
    EXPECT_EQ(callbacks, 1);
    ASSERT_EQ(title.shown.size(), 2u) << "redrawn at once, without a frame";
    EXPECT_EQ(title.shown[1].text, "ru!");
    EXPECT_EQ(title.shown[1].font, "font/font_ru");
    EXPECT_EQ(title.shown[1].lineSpacing, std::optional<float>(0.8f));
    ASSERT_EQ(label.shown.size(), 2u);
    EXPECT_EQ(label.shown[1].lineSpacing, std::nullopt)
        << "a text without a Russian spacing keeps its own";
    EXPECT_EQ(gone.shown.size(), 1u) << "a destroyed text is no longer told";

    // A new key redraws at once too, and the suffix is added even to the error text.
    titleText->SetText("TXT_NO_3");
    EXPECT_EQ(title.shown.back().text, "ERROR NO TXT_NO_3!");
}

TEST_F(LanguageTest, ATextOutlivingItsLanguageLeavesTheNewOnesCallbacksAlone) {
    PutGreeting();
    ShownText seen;
    LanguageComponent* text = AddText("title", seen, "TXT_NO_1", 0.0f);
    engine().StepFrames(1);
    Language::ResetInstance();  // the hub's full reset makes a new language
    int calls = 0;
    Language::GetInstance().AddEvent([&] { ++calls; });  // the same number the text was given
    // The text registered with the old language. If its destruction removed its number from the
    // new one, the callback added above would be lost and calls would stay 0.
    DestroyImmediate(text->gameObject());
    Language::GetInstance().Set(Language::JAPANESE);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.shown.size(), 1u);
}

}  // namespace
}  // namespace pf::hub
