/*
 * Plays the hub's looping music and its one-shot effects through two replaceable players, with an
 * on/off switch for each kept in the player preferences. The manager starts with recording
 * players, and SetPlayers swaps in others. Start then rereads the switches and starts or stops the
 * music accordingly.
 */
#include "hub/state/audio_manager.h"

#include "hub/state/configs.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

constexpr const char* kMusic = "LocalData_Music";
constexpr const char* kEffect = "LocalData_Effect";

// A stored switch is 0 or 1; anything else reads as its default, on.
int ReadSwitch(const char* key) {
    const int value = PlayerPrefs::GetInt(key, AudioManager::SWITCH_OPEN);
    return value == AudioManager::SWITCH_CLOSE ? AudioManager::SWITCH_CLOSE
                                               : AudioManager::SWITCH_OPEN;
}

}  // namespace

void AudioSourceSoundPlayer::Play(const std::string& clip, bool loop) {
    AudioSource* source = source_.get();
    if (source == nullptr) return;  // the scene that owned the source is gone
    source->clip = clip;
    source->loop = loop;
    source->Play();
}

void AudioSourceSoundPlayer::Stop() {
    if (AudioSource* source = source_.get()) source->Stop();
}

bool AudioSourceSoundPlayer::isPlaying() const {
    const AudioSource* source = source_.get();
    return source != nullptr && source->isPlaying();
}

AudioManager& AudioManager::GetInstance() {
    return Engine::current().context().GetOrCreate<AudioManager>([] { return new AudioManager(); });
}

void AudioManager::ResetInstance() {
    Engine::current().context().Erase<AudioManager>();
}

AudioManager::AudioManager()
    : audio_bg_(std::make_unique<RecordingSoundPlayer>()),
      audio_eff_(std::make_unique<RecordingSoundPlayer>()) {
    ReadSwitches();
}

void AudioManager::ReadSwitches() {
    switch_bg = ReadSwitch(kMusic);
    switch_eff = ReadSwitch(kEffect);
}

void AudioManager::SetPlayers(std::unique_ptr<SoundPlayer> music,
                              std::unique_ptr<SoundPlayer> effects) {
    // Nothing is started on the new player: music that should sound on it needs Start or
    // PlayBgMusic afterwards.
    if (music) audio_bg_ = std::move(music);
    if (effects) audio_eff_ = std::move(effects);
}

void AudioManager::Start() {
    ReadSwitches();
    if (switch_bg == SWITCH_OPEN) {
        PlayBgMusic();
    } else {
        StopBgMusic();
    }
}

void AudioManager::PlayBgMusic() {
    // The music switch is not checked here; Start does that before calling.
    audio_bg_->Play(m_bgClip, true);
}

void AudioManager::StopBgMusic() {
    audio_bg_->Stop();
}

void AudioManager::PauseBgMusic() {
    audio_bg_->Pause();
}

void AudioManager::PlayEffect(const std::string& idx) {
    if (switch_eff != SWITCH_OPEN) return;
    const TSound* sound = Configs::TSounds.Find(idx);
    if (sound == nullptr) return;
    // Effects share one player, so a new effect replaces the one still sounding.
    audio_eff_->Play(sound->Path, false);
}

void AudioManager::SetMusicSwitch(int value) {
    // Only remembers and stores the value; the music itself changes when Start, PlayBgMusic or
    // StopBgMusic is called.
    switch_bg = value;
    PlayerPrefs::SetInt(kMusic, value);
}

void AudioManager::SetEffectSwitch(int value) {
    // The value is stored unchecked, so callers pass SWITCH_OPEN or SWITCH_CLOSE.
    switch_eff = value;
    PlayerPrefs::SetInt(kEffect, value);
    if (value != SWITCH_OPEN) audio_eff_->Stop();
}

}  // namespace pf::hub
