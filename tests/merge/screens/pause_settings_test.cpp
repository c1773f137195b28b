// The pause and settings panels in the running scene: the two sound switches and what is
// stored, the clips that bring the panels in and out, and the home button.
#include <gtest/gtest.h>

#include <string>

#include "merge/screens/merge_scene_session.h"
#include "merge/screens/pausemerge.h"
#include "merge/screens/settings_gui.h"
#include "platform/audio/audio_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"

namespace pf::merge {
namespace {

constexpr const char* kPauseSwitch = "Canvas/Pause/SoundButton";
constexpr const char* kSettingsSwitch = "Canvas/Settings/Body/SoundButton";

// Options for a player who has seen the introduction, so the play button leads straight to the
// board. The given strings are stored before the scene starts, which is how a test begins with a
// choice made in an earlier run.
MergeSceneSession::Options Returning(
    std::vector<std::pair<std::string, std::string>> strings = {}) {
    MergeSceneSession::Options o;
    o.ints = {{"TUTORIALSHOWN", 1}};
    o.strings = std::move(strings);
    return o;
}

// The panel needs a running game, because its button sits on the HUD. A failed ASSERT here leaves
// only this helper; the calling test carries on.
void OpenPause(MergeSceneSession& s) {
    ASSERT_TRUE(s.Click("Canvas/HUD/PauseButton"));
    s.Frames(30);
    ASSERT_TRUE(s.Panels()["pause"]);
}

// Reads the sprite name from the live panel, so a session must exist when this is called.
std::string PausePicture() {
    return Pausemerge::instance->audioButtonImage->sprite;
}
std::string SettingsPicture() {
    return SettingsGUI::instance->audioButtonImage->sprite;
}

// Each click is checked in three places, the listener's volume, the stored voiceState and the
// button's picture, since any one of them could change without the others.
TEST(SoundSwitches, OnAFreshInstallThePauseSwitchTurnsTheSoundOffThenOnAgain) {
    MergeSceneSession s(Returning());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    s.PlayFromMenu();
    OpenPause(s);
    s.Click(kPauseSwitch);
    s.Frames(1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("voiceState", ""), "off");
    EXPECT_EQ(PausePicture(), "sound_off");
    s.Click(kPauseSwitch);
    s.Frames(1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("voiceState", ""), "on");
    EXPECT_EQ(PausePicture(), "sound_on");
}

TEST(SoundSwitches, SoundSwitchedOffStaysOffAfterARestartOfTheApp) {
    MergeSceneSession s(Returning({{"voiceState", "off"}}));
    // Checked before any click, so the stored "off" must already have been applied while the scene
    // started.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    ASSERT_TRUE(s.Click("Canvas/MainMenu/SettingsButton"));
    s.Frames(20);
    EXPECT_TRUE(s.Panels()["settings"]);
    EXPECT_EQ(SettingsPicture(), "sound_off");
    s.Click("Canvas/Settings/Body/CloseButton");
    s.Frames(20);
    s.PlayFromMenu();
    OpenPause(s);
    EXPECT_EQ(PausePicture(), "sound_off");
}

// Both switches must work on the same state. If the pause switch kept its own, still "on" after
// the settings turned the sound off, its first click would store "off" again instead of "on".
TEST(SoundSwitches, OffInTheSettingsThenThePauseSwitchTurnsItOnAgain) {
    MergeSceneSession s(Returning());
    ASSERT_TRUE(s.Click("Canvas/MainMenu/SettingsButton"));
    s.Frames(20);
    s.Click(kSettingsSwitch);
    s.Frames(1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("voiceState", ""), "off");
    EXPECT_EQ(SettingsPicture(), "sound_off");
    s.Click("Canvas/Settings/Body/CloseButton");
    s.Frames(20);
    // Only about 41 frames have been stepped by now, well short of the two seconds after which a
    // game starts by itself, so the menu's play button is still there to click.
    s.PlayFromMenu();
    OpenPause(s);
    s.Click(kPauseSwitch);
    s.Frames(1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("voiceState", ""), "on");
}

TEST(SettingsPanel, OpensOverTheDimmedMenuAndClosesWithItsClip) {
    MergeSceneSession s(Returning());
    ASSERT_TRUE(s.Click("Canvas/MainMenu/SettingsButton"));
    s.Frames(20);
    nlohmann::json panels = s.Panels();
    EXPECT_TRUE(panels["settings"]);
    EXPECT_TRUE(panels["mask"]);
    EXPECT_TRUE(panels["menu"]);
    EXPECT_EQ(s.TextAt("Canvas/Settings/Body/Title"), "Settings");
    EXPECT_EQ(s.TextAt("Canvas/Settings/Body/ContactButton/Text"), "Contact us");
    s.Click("Canvas/Settings/Body/CloseButton");
    // The dimming is gone one frame after the click, while the panel gets 20 more frames for its
    // closing clip. Checking both at the same moment would miss that order.
    s.Frames(1);
    EXPECT_FALSE(s.Panels()["mask"]);
    s.Frames(20);
    panels = s.Panels();
    EXPECT_FALSE(panels["settings"]);
    EXPECT_FALSE(SettingsGUI::instance->gameObject()->activeSelf()) << "hidden once S2 ended";
}

TEST(PausePanel, HomeLeavesTheGameForTheMenuWithTheBoardStillInPlace) {
    MergeSceneSession s(Returning());
    s.PlayFromMenu();
    // A lone die has nothing to merge with, so it stays a 2 at (1, 1) and shows later whether
    // going home cleared the board.
    s.SetSingleDie(2);
    s.DropOn(1, 1);
    OpenPause(s);
    EXPECT_EQ(s.TextAt("Canvas/Pause/Title"), "Paused");
    ASSERT_TRUE(s.Click("Canvas/Pause/HomeButton"));
    s.Frames(30);
    const nlohmann::json m = s.Merge();
    EXPECT_TRUE(m["panels"]["menu"]);
    EXPECT_FALSE(m["panels"]["hud"]);
    EXPECT_FALSE(m["panels"]["pause"]);
    EXPECT_FALSE(m["panels"]["mask"]);
    EXPECT_FALSE(m["gamePaused"]);
    // The pause panel's home does not move the camera: the board shows behind the menu.
    EXPECT_TRUE(m["cameraAtHome"]);
    EXPECT_EQ(m["board"][1][1], 2);
}

}  // namespace
}  // namespace pf::merge
