// The hub's shared dialogs inside the hub scene: the confirmation's buttons, the level-up with
// its rating offer, the second chance's timer and advertisements, the pause's score and its
// callbacks behind the video gate, the settings' switches and the language picker.
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_manager.h"
#include "ads/ad_popups.h"
#include "hub/state/audio_manager.h"
#include "hub/state/gm.h"
#include "hub/state/language.h"
#include "hub/ui/dialog_manager.h"
#include "hubscene/dialogs/dialog_openers.h"
#include "hubscene/dialogs/finish.h"
#include "hubscene/dialogs/g3_block.h"
#include "hubscene/dialogs/pause.h"
#include "hubscene/dialogs/register_hub_dialogs.h"
#include "hubscene/hub_run.h"
#include "hubscene/main_scene.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub::testing {
namespace {

// The hub with its dialogs, and the advertising manager when `withAdManager`.
HubRun DialogRun(const std::function<void()>& prepare = {}, bool withAdManager = false) {
    // The lambda runs inside the HubRun constructor, after the engine exists and before the scenes
    // are registered and loaded. `prepare` goes first so that stored settings are in place before
    // the dialogs and the advertising manager are added. HubRun can't be copied, so it has to be
    // returned as a temporary built in place.
    return HubRun([&] {
        if (prepare) prepare();
        RegisterHubDialogs(Engine::current());
        if (withAdManager) ads::AddAdManager(Engine::current(), {});
    });
}

// Valid only once a HubRun has loaded the hub scene, because the pointer is dereferenced
// unchecked; the helpers below carry the same precondition.
DialogManager& Dialogs() {
    return *DialogManager::instance.get();
}

// The object at `path` inside the top dialog.
GameObject* InTop(const std::string& path) {
    // Without this check `back()` would read an empty list once the last dialog has closed. A null
    // result therefore means either no dialog or no such path.
    if (!Dialogs().IsShow()) return nullptr;
    Transform* found = Dialogs().entries().back().child->transform()->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
}

// A missing object counts as inactive, and a hidden parent makes its children inactive too.
bool ActiveInTop(const std::string& path) {
    GameObject* object = InTop(path);
    return object != nullptr && object->activeInHierarchy();
}

std::string TextInTop(const std::string& path) {
    GameObject* object = InTop(path);
    auto* text = object != nullptr ? object->GetComponent<ui::Text>() : nullptr;
    return text != nullptr ? text->text() : "<none>";
}

// A null entry in the dump means no advertisement is running. The dump is taken afresh on each
// call, so the answer is current.
bool SimulatorOpen(HubRun& run) {
    return !run.Hub()["adSimulator"].is_null();
}

void WaitForSimulator(HubRun& run) {
    // The 600-frame limit turns an advertisement that never ends into a failed check instead of a
    // hang. With no simulator open the loop does nothing, so tests may call this whether or not an
    // advertisement was due.
    for (int frame = 0; frame < 600 && SimulatorOpen(run); ++frame) run.Step();
    ASSERT_FALSE(SimulatorOpen(run));
}

TEST(HubDialogs, TheConfirmationShowsItsButtonsByTypeAndRunsTheChosenAction) {
    using Type = Confirm::ConfirmType;
    struct Case {
        // The four flags are the buttons expected to be visible; `oks` and `cancels` are how often
        // each callback must have run after the single press.
        Type type;
        bool ok, cancel, confirm, video;
        const char* press;  // the button pressed
        int oks, cancels;
    };
    // VIDEO2 shows the same buttons as OkAndCancel but is opened as a video confirmation, so it
    // also carries an amount. VIDEO swaps the OK button for the video one, and pressing that still
    // runs the OK callback: its row expects 1 and 0.
    const Case cases[] = {
        {Type::OK, false, false, true, false, "Card/m_btn_confirm", 1, 0},
        {Type::OkAndCancel, true, true, false, false, "Card/m_btn_ok", 1, 0},
        {Type::OkAndCancel, true, true, false, false, "Card/m_btn_cancel", 0, 1},
        {Type::VIDEO2, true, true, false, false, "Card/m_btn_ok", 1, 0},
        {Type::VIDEO, false, true, false, true, "Card/m_btn_vedio", 1, 0},
        {Type::VIDEO, false, true, false, true, "Card/m_btn_cancel", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + c.press);
        // Each case gets a hub of its own, so no dialog or stored setting carries over from the
        // row before.
        HubRun run = DialogRun();
        int oks = 0;
        int cancels = 0;
        const auto ok = [&oks] { ++oks; };
        const auto cancel = [&cancels] { ++cancels; };
        Confirm* confirm = nullptr;
        switch (c.type) {
            case Type::OK:
                confirm = DialogOpeners::ShowConfirm(ok, "TXT_NO_50015", true);
                break;
            case Type::OkAndCancel:
                confirm = DialogOpeners::ShowConfirmOrCancel(ok, cancel, "Sure?", false);
                break;
            default:
                // Both video types share this opener and pass their own type on, which decides
                // between the OK and the video button.
                confirm = DialogOpeners::ShowVideoConfirm(30, "TXT_NO_50015", c.type, ok, cancel);
        }
        ASSERT_NE(confirm, nullptr);
        run.StepSeconds(0.4);
        EXPECT_EQ(ActiveInTop("Card/m_btn_ok"), c.ok);
        EXPECT_EQ(ActiveInTop("Card/m_btn_cancel"), c.cancel);
        EXPECT_EQ(ActiveInTop("Card/m_btn_confirm"), c.confirm);
        EXPECT_EQ(ActiveInTop("Card/m_btn_vedio"), c.video);
        // "Sure?" must come out as passed, while the TXT_NO_50015 key must come out as its English
        // sentence.
        EXPECT_EQ(TextInTop("Card/m_txt_content"), c.type == Type::OkAndCancel
                                                       ? "Sure?"
                                                       : "Watch a video to get this reward again?");
        if (c.type == Type::VIDEO || c.type == Type::VIDEO2) {
            EXPECT_EQ(TextInTop("Card/m_txt_value"), "30");
        }
        // TapOn itself fails on a hidden button, so this also proves that the button can be
        // reached by the pointer.
        run.TapOn(InTop(c.press));
        run.Step();
        EXPECT_EQ(oks, c.oks);
        EXPECT_EQ(cancels, c.cancels);
        // Either answer has to close the dialog, not just run its callback.
        EXPECT_FALSE(Dialogs().IsShow());
    }
}

TEST(HubDialogs, TheLevelUpOffersTheRatingAtLevelThreeUntilRatedAndPaysItsItemOnce) {
    struct Case {
        int level;
        int rated;
        bool offered;
    };
    // Only level 3 without a stored rating brings the offer: the second row differs from the first
    // in the rating alone, the third in the level alone.
    const Case cases[] = {{3, 0, true}, {3, 1, false}, {4, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " rated " + std::to_string(c.rated));
        // The level and the rating flag must be stored before the scene is built. The advertising
        // manager is needed because the rating pop-up is one of its children.
        HubRun run = DialogRun(
            [&] {
                PlayerPrefs::SetInt("LocalData_Lv", c.level);
                PlayerPrefs::SetInt(ads::AdManager::kRateClickKey, c.rated);
            },
            true);
        MainScene::instance->ShowLevelUp();
        run.StepSeconds(0.4);
        ASSERT_TRUE(Dialogs().IsShow());
        EXPECT_EQ(TextInTop("Card/m_txt_lv_value"), "Level " + std::to_string(c.level));
        EXPECT_EQ(TextInTop("Card/m_txt_awards"), "+10");
        // The pop-up belongs to the advertising manager and not to the dialog, so it is looked up
        // from the scene's root instead of through InTop.
        EXPECT_EQ(run.Active("AdManager/Ratepopup"), c.offered);
        if (c.offered) {
            // The pop-up lies over the dialog until the player answers it.
            run.StepSeconds(3.1);
            run.Tap("AdManager/Ratepopup/callrateclose");
        }

        GameObject* ok = InTop("Card/btn_ok");
        run.TapOn(ok);
        run.StepSeconds(1.5);
        EXPECT_FALSE(Dialogs().IsShow());
        // No balance was stored, so the player starts from 0, and exactly 10 means that the "+10"
        // was paid a single time.
        EXPECT_EQ(GM::GetInstance().Diamond(), 10);
    }
}

TEST(HubDialogs, TheGlowOfTheLevelUpFadesAndGrowsOverAndOver) {
    // Level 2 keeps clear of the level 3 rating offer.
    HubRun run = DialogRun([] { PlayerPrefs::SetInt("LocalData_Lv", 2); });
    MainScene::instance->ShowLevelUp();
    run.StepSeconds(0.5);
    auto* glow = InTop("Card/m_img_cirlce")->GetComponent<ui::Image>();
    const float fading = glow->alpha();
    const float growing = glow->transform()->localScale().x;
    // The limits shut out both ends of the movement, so a glow that has not started or has already
    // finished fails here.
    EXPECT_GT(fading, 0.1f);
    EXPECT_LT(fading, 0.9f);
    EXPECT_GT(growing, 0.85f);
    EXPECT_LT(growing, 1.15f);
    run.StepSeconds(1.0);  // the pause between two rounds
    EXPECT_NEAR(glow->alpha(), 0.0f, 0.01f);
    EXPECT_NEAR(glow->transform()->localScale().x, 1.2f, 0.01f);
    run.StepSeconds(1.0);  // halfway through the next round
    // Samples are taken 0.5, 1.5 and 2.5 seconds after opening. The first and the third lie two
    // seconds apart and must agree within 0.05, which holds only if the animation starts over
    // after its pause.
    EXPECT_NEAR(glow->alpha(), fading, 0.05f);
    EXPECT_NEAR(glow->transform()->localScale().x, growing, 0.05f);
}

// A result dialog standing in for the game's own.
void RegisterResult(const char* path) {
    // The template holds a single label, so a test can recognise the result by its dialog name
    // without depending on the real panel's contents.
    ui::RegisterPanelTemplate(Engine::current(), path, [](GameObject& root) {
        ui::AddLabel(root.transform(), "txt", ui::Layout::Centre({400, 100}), "result");
    });
}

Finish* OpenFinish(int gameId, int number) {
    Finish* finish = DialogOpeners::ShowFinish(gameId, number);
    // An ASSERT can't be used in a function that returns a value, so a failure is recorded here
    // and the null pointer still reaches the caller.
    EXPECT_NE(finish, nullptr);
    return finish;
}

TEST(HubDialogs, TheSecondChanceLeftAloneGoesToTheResultAfterTenSeconds) {
    // Starts at -1, a value no case expects, so a result that was never filled can't be mistaken
    // for a score of 0.
    int shownScore = -1;
    HubRun run = DialogRun([&] {
        // With five finished games stored, this one is past the first two, which give up without
        // an advertisement.
        PlayerPrefs::SetInt("LocalData_IsFirstFinish", 5);
        GM::GetInstance().SaveScore(1, 420);
    });
    // In place of the game's own result, which the scene registered.
    RegisterResult(Finish::kGame1Result);
    // Of the four arguments only the score is kept, to compare it with the 420 saved above.
    Finish::fillResult = [&shownScore](GameObject&, int, int score, int) { shownScore = score; };
    OpenFinish(1, 7);
    run.StepSeconds(0.4);
    EXPECT_EQ(TextInTop("Card/m_g00101/txt_number"), "7");
    // Opening the dialog has already cleared the saved game and its score. The 420 expected at the
    // end must therefore have been kept aside before the clearing.
    EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);
    EXPECT_EQ(GM::GetInstance().GetScore(1), 0);
    // Brings the wait to 9.4 seconds, just short of the ten; the next second takes it to 10.4 and
    // past the limit.
    run.StepSeconds(9.0);
    EXPECT_EQ(Dialogs().entries().back().child->name, "finish") << "still waiting";
    run.StepSeconds(1.0);
    ASSERT_TRUE(SimulatorOpen(run)) << "a later game gives up through the video gate";
    WaitForSimulator(run);
    run.Step();
    // A single entry shows that the result replaced the second chance instead of opening on top of
    // it.
    ASSERT_EQ(Dialogs().entries().size(), 1u);
    EXPECT_EQ(Dialogs().entries().back().child->name, "G00102");
    EXPECT_TRUE(Dialogs().isIgnoreBack());
    EXPECT_EQ(shownScore, 420);
}

TEST(HubDialogs, TheFirstTwoFinishedGamesGiveUpWithoutAnAdvertisement) {
    // All three rounds share one hub that starts with nothing stored, so the count of finished
    // games grows from round to round. A new hub for each round would never reach the third.
    HubRun run = DialogRun([] { RegisterResult(Finish::kGame2Result); });
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE("finished game " + std::to_string(game));
        OpenFinish(2, 12);
        run.StepSeconds(2.5);
        ASSERT_TRUE(ActiveInTop("Card/m_btn_no"));
        EXPECT_TRUE(ActiveInTop("Card/m_btn_coins")) << "game 2 goes on for diamonds only";
        run.TapOn(InTop("Card/m_btn_no"));
        run.Step();
        EXPECT_EQ(SimulatorOpen(run), game == 3);
        // Returns at once for games 1 and 2, where no simulator opened.
        WaitForSimulator(run);
        run.StepSeconds(0.4);
        ASSERT_EQ(Dialogs().entries().size(), 1u);
        EXPECT_EQ(Dialogs().entries().back().child->name, "G00203");
        // Removes the result so that the next round again starts without a dialog and the count of
        // one entry stays meaningful.
        Dialogs().Close();
        run.Step();
    }
}

TEST(HubDialogs, TheDiamondContinueNeedsAndTakesItsPrice) {
    int refilled = 0;
    // The price is 100: 99 is refused, and the single diamond added later makes the purchase
    // possible and leaves 0.
    HubRun run = DialogRun([&] { PlayerPrefs::SetInt("LocalData_Diamond", 99); });
    Finish::fillLife = [&refilled] { ++refilled; };
    Finish* finish = OpenFinish(1, 5);
    run.StepSeconds(0.4);
    finish->OnClickCoin();
    run.Step();
    EXPECT_EQ(run.Hub()["toasts"][0], "Not enough diamonds");
    // A refusal must leave the dialog open, since the second click below uses the same `finish`.
    EXPECT_TRUE(Dialogs().IsShow());

    GM::GetInstance().AddDiamond(1, false);
    finish->OnClickCoin();
    run.Step();
    EXPECT_FALSE(Dialogs().IsShow());
    EXPECT_EQ(refilled, 1);
    // Continuing marks game 1 as the saved game again, so the hub knows which game to go on with.
    EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 1);
    EXPECT_EQ(GM::GetInstance().Diamond(), 0);
}

TEST(HubDialogs, TheSecondChancesVideoRewardResumesGameOne) {
    int refilled = 0;
    HubRun run = DialogRun({}, true);
    Finish::fillLife = [&refilled] { ++refilled; };
    Finish* finish = OpenFinish(1, 5);
    run.StepSeconds(0.4);
    EXPECT_TRUE(ActiveInTop("Card/m_btn_continue")) << "a video is loaded in the simulator";
    // The click only notes which reward is being waited for. The test then reports the reward by
    // calling OnRewardedEarned itself, and the noted type leads it back to this dialog.
    finish->OnClickAds();
    ads::AdManager* manager = ads::AdManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->rewardtype, ads::AdManager::kRewardFinishDialog);
    manager->OnRewardedEarned();
    run.Step();
    EXPECT_EQ(refilled, 1);
    EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 1);
    EXPECT_EQ(manager->rewardtype, ads::AdManager::kRewardNone);
    EXPECT_FALSE(Dialogs().IsShow());
    // Puts the type back by hand, as if a second reward arrived after the dialog had closed; the
    // counter must stay at 1.
    manager->rewardtype = ads::AdManager::kRewardFinishDialog;
    manager->OnRewardedEarned();
    EXPECT_EQ(refilled, 1) << "a late reward finds no dialog to resume";
}

TEST(HubDialogs, ThePauseScoreGroupsThousands) {
    // 999 is the largest score without a separator, 1234 needs one, and 0 must still show a digit.
    const std::pair<int, const char*> cases[] = {{999, "999"}, {1234, "1,234"}, {0, "0"}};
    HubRun run = DialogRun();
    for (const auto& [score, shown] : cases) {
        DialogOpeners::ShowPause(score, {}, {}, {});
        run.Step();
        EXPECT_EQ(TextInTop("Card/m_lb_score_value"), shown);
        // The static pointer has to follow each newly opened pause; one left from the previous
        // round would differ from the top dialog's component.
        EXPECT_EQ(Pause::_instance.get(), Dialogs().entries().back().child->GetComponent<Pause>());
        Dialogs().Close();
        run.Step();
    }
}

// A seed whose next chance of 50 % comes out as `wanted`.
uint32_t SeedDrawing(bool wanted) {
    // Tries seeds from 1 upwards with the same chance the pause uses. The trial draw uses up the
    // random state, so the caller must call InitState with the returned seed again before the real
    // draw.
    for (uint32_t seed = 1;; ++seed) {
        Random::InitState(seed);
        if (GM::GetInstance().IsRandomStatus(Pause::kGateChance) == wanted) return seed;
    }
}

TEST(HubDialogs, ThePausesRefreshRunsItsCallbackOnceWithOrWithoutTheGate) {
    for (const bool gate : {true, false}) {
        SCOPED_TRACE(gate ? "through the gate" : "at once");
        HubRun run = DialogRun();
        int refreshed = 0;
        Pause* pause = DialogOpeners::ShowPause(10, {}, [&refreshed] { ++refreshed; }, {});
        run.StepSeconds(0.4);
        // Seeded directly before the click, with no frame between, so that the gate's draw is the
        // next one taken from the sequence.
        Random::InitState(SeedDrawing(gate));
        pause->OnClickRefresh();
        EXPECT_EQ(SimulatorOpen(run), gate);
        // Behind the gate the callback waits for the advertisement to end; without it the callback
        // has already run when the click returns.
        EXPECT_EQ(refreshed, gate ? 0 : 1);
        WaitForSimulator(run);
        run.StepSeconds(1);
        // Checked after the same wait in both cases, so a callback that runs once at the click and
        // again later would show as 2.
        EXPECT_EQ(refreshed, 1);
        EXPECT_FALSE(Dialogs().IsShow());
    }
}

TEST(HubDialogs, TheSettingsSwitchMusicAndEffectsAndStoreThem) {
    HubRun run = DialogRun();
    run.Tap("Canvas/panel_top/m_btn_setting");
    run.StepSeconds(0.4);
    AudioManager& audio = AudioManager::GetInstance();
    const auto sprite = [](const char* path) {
        return InTop(path)->GetComponent<ui::Image>()->sprite;
    };
    ASSERT_EQ(audio.Switch_bg(), 1);
    EXPECT_EQ(sprite("Card/btn_music/img"), "sound_on");
    run.TapOn(InTop("Card/btn_music"));
    EXPECT_EQ(audio.Switch_bg(), 0);
    // The fallback is 1, so reading 0 proves that the switch was really stored.
    EXPECT_EQ(PlayerPrefs::GetInt("LocalData_Music", 1), 0);
    EXPECT_FALSE(audio.audio_bg().isPlaying());
    EXPECT_EQ(sprite("Card/btn_music/img"), "sound_off");
    run.TapOn(InTop("Card/btn_music"));
    EXPECT_EQ(audio.Switch_bg(), 1);
    EXPECT_TRUE(audio.audio_bg().isPlaying());

    run.TapOn(InTop("Card/btn_effect"));
    EXPECT_EQ(audio.Switch_eff(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalData_Effect", 1), 0);
    EXPECT_EQ(sprite("Card/btn_effect/img"), "sound_off");
    run.TapOn(InTop("Card/btn_effect"));
    EXPECT_EQ(audio.Switch_eff(), 1);

    // The cast to a reference throws if the effects player is not the recording one, so the count
    // below can't come from another kind of player.
    auto& effects = dynamic_cast<RecordingSoundPlayer&>(audio.audio_eff());
    // Counted after effects are switched on again, so that closing the dialog must add exactly one
    // sound.
    const size_t played = effects.played().size();
    run.TapOn(InTop("Card/btn_close"));
    run.Step();
    EXPECT_EQ(effects.played().size(), played + 1);
    EXPECT_FALSE(Dialogs().IsShow());
}

TEST(HubDialogs, ChoosingRussianRedrawsTheOpenTextsAtOnce) {
    HubRun run = DialogRun();
    run.Tap("Canvas/panel_top/m_btn_setting");
    run.StepSeconds(0.4);
    // Held because the language picker opens on top, after which InTop no longer reaches the
    // settings.
    const Ref<GameObject> settings = Dialogs().entries().back().child;
    run.TapOn(InTop("Card/btn_language"));
    run.StepSeconds(0.4);
    ASSERT_EQ(Dialogs().entries().size(), 2u);
    auto* english = InTop("Card/toggle0")->GetComponent<ui::Toggle>();
    EXPECT_TRUE(english->isOn());

    run.TapOn(InTop("Card/toggle6"));
    EXPECT_EQ(Language::GetInstance().Id(), Language::RUSSIAN);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalData_LanguageId", 0), Language::RUSSIAN);
    // Ticking another language has to clear the old one, so the toggles act as a group with one
    // choice.
    EXPECT_FALSE(english->isOn());
    EXPECT_EQ(TextInTop("Card/Title"), "Язык");
    const auto* title =
        settings->transform()->Find("Card/Title")->gameObject()->GetComponent<ui::Text>();
    EXPECT_EQ(title->text(), "Настройки") << "the settings below redrew too";

    // A second tap on the chosen toggle must not clear it, or no language would be ticked.
    run.TapOn(InTop("Card/toggle6"));
    EXPECT_TRUE(InTop("Card/toggle6")->GetComponent<ui::Toggle>()->isOn())
        << "the language ticked stays ticked";
    EXPECT_EQ(Language::GetInstance().Id(), Language::RUSSIAN);
}

TEST(HubDialogs, GameThreesBlocksAndLevelButtonsFindTheirPlaces) {
    struct Case {
        int index, columns, row, col;
    };
    // Index 7 in 4 columns gives row 7 / 4 = 1 and column 7 % 4 = 3. With -1 columns the row is 5
    // / -1 = -5. Zero columns can't be divided by, so the index itself is expected as the column,
    // in row 0.
    const Case rowCols[] = {{7, 4, 1, 3}, {0, 4, 0, 0}, {5, -1, -5, 0}, {5, 0, 0, 5}};
    for (const Case& c : rowCols) {
        EXPECT_EQ(G3Block::RowCol(c.index, c.columns), (std::array<int, 2>{c.row, c.col}))
            << c.index << " in " << c.columns;
    }
    EXPECT_EQ(G3Block::CellPosition(0, 0, {100, 80}), (Vector2{-232, 241}));
    // From the first cell, three columns of 100 move x from -232 to 68, and two rows of 80 move y
    // from 241 down to 81.
    EXPECT_EQ(G3Block::CellPosition(2, 3, {100, 80}), (Vector2{68, 81}));
    // Nine checkpoints: two full rows of four above the middle.
    EXPECT_EQ(G3LevelItem::ItemPosition(0, 0, 9), (Vector2{-225, 105}));
    EXPECT_EQ(G3LevelItem::ItemPosition(1, 3, 9), (Vector2{225, -45}));
    // Three checkpoints fill no row of four, so the first item starts at -45 instead of 105.
    EXPECT_EQ(G3LevelItem::ItemPosition(0, 0, 3), (Vector2{-225, -45}));
}

}  // namespace
}  // namespace pf::hub::testing
