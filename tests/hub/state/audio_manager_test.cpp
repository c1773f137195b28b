/*
 * These tests check the audio manager, which plays looping background music and one-shot effects
 * through two separate players and stores an on/off switch for each. Most of them read what was
 * played from recording players, reached through the fixture's two helpers; the last one installs
 * players that drive real engine audio sources. Start comes before the playback checks, and a
 * restart is imitated by ResetInstance followed by a new GetInstance and Start.
 */
#include "hub/state/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hub/state/configs.h"
#include "hub/state/hub_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

class AudioManagerTest : public test::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The key is the name callers pass to PlayEffect and the last field is the clip that is
        // played, so the tests expect "coin" and not "sound_eff_coin".
        Configs::TSounds.Put("sound_eff_coin", {"sound_eff_coin", 1, "coin"});
        Configs::TSounds.Put("sound_eff_button", {"sound_eff_button", 1, "button"});
    }
    // The cast is unchecked, so it holds only while the manager has its recording players. The
    // test that calls SetPlayers with another player type must not use this helper or Effects().
    // The manager is fetched on each call, so the result follows a ResetInstance.
    static RecordingSoundPlayer& Music() {
        return static_cast<RecordingSoundPlayer&>(AudioManager::GetInstance().audio_bg());
    }
    static RecordingSoundPlayer& Effects() {
        return static_cast<RecordingSoundPlayer&>(AudioManager::GetInstance().audio_eff());
    }
};

TEST_F(AudioManagerTest, EffectsPlayOnceByNameAndTurningThemOffLeavesTheMusic) {
    AudioManager& audio = AudioManager::GetInstance();
    audio.Start();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().current(), audio.m_bgClip);
    EXPECT_TRUE(Music().loop());

    audio.PlayEffect("sound_eff_coin");
    audio.PlayEffect("sound_eff_nothing");  // not in the sound table
    EXPECT_EQ(Effects().played(), std::vector<std::string>{"coin"});
    EXPECT_FALSE(Effects().loop());

    audio.SetEffectSwitch(AudioManager::SWITCH_CLOSE);
    EXPECT_FALSE(Effects().isPlaying()) << "the sounding effect stops at once";
    EXPECT_TRUE(Music().isPlaying());
    // The name is in the sound table, so only the closed switch can keep it from playing; the list
    // still holds just the coin.
    audio.PlayEffect("sound_eff_button");
    EXPECT_EQ(Effects().played().size(), 1u);
}

TEST_F(AudioManagerTest, SwitchesSurviveARestart) {
    AudioManager& audio = AudioManager::GetInstance();
    audio.Start();
    audio.SetMusicSwitch(AudioManager::SWITCH_CLOSE);
    audio.StopBgMusic();
    audio.SetEffectSwitch(AudioManager::SWITCH_CLOSE);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("LocalData_Music", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalData_Effect", -1), 0);

    AudioManager::ResetInstance();
    AudioManager& again = AudioManager::GetInstance();
    again.Start();
    EXPECT_EQ(again.Switch_bg(), 0);
    EXPECT_EQ(again.Switch_eff(), 0);
    EXPECT_FALSE(Music().isPlaying());
    // The first manager did play music in its Start, so an empty list also shows that this player
    // belongs to the new manager.
    EXPECT_TRUE(Music().played().empty()) << "music that is off does not start at all";
    again.PlayEffect("sound_eff_coin");
    EXPECT_TRUE(Effects().played().empty());

    again.SetMusicSwitch(AudioManager::SWITCH_OPEN);
    again.SetEffectSwitch(AudioManager::SWITCH_OPEN);
    AudioManager::ResetInstance();
    AudioManager::GetInstance().Start();
    EXPECT_TRUE(Music().isPlaying());
    AudioManager::GetInstance().PlayEffect("sound_eff_coin");
    EXPECT_EQ(Effects().played(), std::vector<std::string>{"coin"});
}

TEST_F(AudioManagerTest, AStoredSwitchThatIsNeitherOnNorOffReadsAsOn) {
    // Both kinds of bad value are covered: text under a number key, and a number that is neither 0
    // nor the open value.
    PlayerPrefs::SetString("LocalData_Music", "off");
    PlayerPrefs::SetInt("LocalData_Effect", 7);
    AudioManager& audio = AudioManager::GetInstance();
    audio.Start();
    EXPECT_EQ(audio.Switch_bg(), AudioManager::SWITCH_OPEN);
    EXPECT_EQ(audio.Switch_eff(), AudioManager::SWITCH_OPEN);
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(AudioManagerTest, PlaysThroughTheEnginesSources) {
    // Each source sits on its own game object, so the speaker can be destroyed later without
    // taking the effect source along.
    GameObject* speaker = CreateGameObject("speaker");
    Ref<AudioSource> music = speaker->AddComponent<AudioSource>();
    GameObject* effects = CreateGameObject("effects");
    Ref<AudioSource> effect = effects->AddComponent<AudioSource>();
    AudioManager& audio = AudioManager::GetInstance();
    audio.SetPlayers(std::make_unique<AudioSourceSoundPlayer>(music),
                     std::make_unique<AudioSourceSoundPlayer>(effect));

    audio.Start();
    audio.PlayEffect("sound_eff_coin");
    // This is a reference to the system's own list, so the size check at the end of the test sees
    // anything played after this point.
    const auto& played = engine().GetSystem<AudioSystem>().played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, "music_menu");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[1].name, "coin");
    EXPECT_FALSE(played[1].loop);

    audio.SetEffectSwitch(AudioManager::SWITCH_CLOSE);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(music->isPlaying());

    // The scene that held the sources goes; the manager outlives it and plays nothing.
    DestroyImmediate(speaker);
    audio.PlayBgMusic();
    EXPECT_FALSE(audio.audio_bg().isPlaying());
    EXPECT_EQ(played.size(), 2u);
}

}  // namespace
}  // namespace pf::hub
