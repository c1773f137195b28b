#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

namespace pf::hub {

// One player of the hub's sound: the music player or the effect player. The engine's audio
// sources implement it in the scene; without one the hub keeps a recording player, which plays
// nothing but knows what it would play (headless runs and tests).
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts `clip` from its beginning, replacing what this player played before.
    virtual void Play(const std::string& clip, bool loop) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual bool isPlaying() const = 0;
};

class RecordingSoundPlayer final : public SoundPlayer {
public:
    void Play(const std::string& clip, bool loop) override {
        played_.push_back(clip);
        current_ = clip;
        loop_ = loop;
        playing_ = true;
    }
    void Stop() override { playing_ = false; }
    void Pause() override { playing_ = false; }
    bool isPlaying() const override { return playing_; }

    const std::vector<std::string>& played() const { return played_; }
    const std::string& current() const { return current_; }
    bool loop() const { return loop_; }

private:
    std::vector<std::string> played_;
    std::string current_;
    bool loop_ = false;
    bool playing_ = false;
};

// Plays through one of the engine's audio sources (the scene's music or effect source). The
// engine's sources cannot pause, so pausing stops, and the next Play starts the clip again.
class AudioSourceSoundPlayer final : public SoundPlayer {
public:
    explicit AudioSourceSoundPlayer(Ref<AudioSource> source) : source_(source) {}
    void Play(const std::string& clip, bool loop) override;
    void Stop() override;
    void Pause() override { Stop(); }
    bool isPlaying() const override;

private:
    Ref<AudioSource> source_;
};

// The hub's background music and named sound effects, each behind a stored switch.
class AudioManager {
public:
    static constexpr int SWITCH_OPEN = 1;
    static constexpr int SWITCH_CLOSE = 0;

    // Every effect the hub and its games play by name; the sound table must hold each.
    static constexpr std::array<std::string_view, 10> USED_EFFECTS = {
        "sound_eff_button",    "sound_eff_coin",   "sound_eff_popup",     "sound_eff_levelUp",
        "sound_eff_task",      "sound_eff_achive", "sound_eff_item_bomb", "sound_eff_item_hammer",
        "sound_eff_item_star", "sound_eff_merge"};

    static AudioManager& GetInstance();
    static AudioManager& g_intance() { return GetInstance(); }
    static void ResetInstance();

    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Reads both switches and plays the music when its switch is on, else stops it.
    void Start();
    void PlayBgMusic();
    void StopBgMusic();
    void PauseBgMusic();
    // Plays the sound table's effect `idx` once, when it exists and effects are on.
    void PlayEffect(const std::string& idx);
    void SetMusicSwitch(int value);
    // Turning effects off also silences the effect that is sounding.
    void SetEffectSwitch(int value);
    int Switch_bg() const { return switch_bg; }
    int Switch_eff() const { return switch_eff; }

    // The scene's players; null keeps the current one.
    void SetPlayers(std::unique_ptr<SoundPlayer> music, std::unique_ptr<SoundPlayer> effects);
    SoundPlayer& audio_bg() { return *audio_bg_; }
    SoundPlayer& audio_eff() { return *audio_eff_; }

    // The music clip (a scene setting).
    std::string m_bgClip = "music_menu";

private:
    AudioManager();
    void ReadSwitches();

    std::unique_ptr<SoundPlayer> audio_bg_;
    std::unique_ptr<SoundPlayer> audio_eff_;
    int switch_bg = SWITCH_OPEN;
    int switch_eff = SWITCH_OPEN;
};

}  // namespace pf::hub
