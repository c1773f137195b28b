/*
 * Links a component to the voices it starts in the engine's audio system. Play keeps its voice
 * number for isPlaying and the next Play, while Stop, also run on disable and destroy, finds
 * voices by owner and so ends one-shots too.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pf {
namespace {

AudioSystem& SystemOf(const Component& source) {
    return source.gameObject()->engine().GetSystem<AudioSystem>();
}

}  // namespace

// A clone starts silent: the voice belongs to the original.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    AudioSystem& audio = SystemOf(*this);
    if (voice_ != 0) audio.Stop(voice_);
    // The source's own volume is left out here, because the audio system multiplies in
    // effectiveVolume itself; passing it would apply it twice.
    voice_ = audio.Play(clip, pitch, 1.0f, loop, this);
}

void AudioSource::Stop() {
    if (gameObject() == nullptr) return;
    if (AudioSystem* audio = gameObject()->engine().FindSystem<AudioSystem>()) {
        audio->StopAllOf(this);
    }
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    if (voice_ == 0 || gameObject() == nullptr) return false;
    const AudioSystem* audio = gameObject()->engine().FindSystem<AudioSystem>();
    return audio != nullptr && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    // The voice is not kept in voice_, so a later Play does not cut it off and isPlaying ignores
    // it.
    SystemOf(*this).Play(oneShotClip, pitch, std::clamp(volumeScale, 0.0f, 1.0f), false, this);
}

float AudioSource::effectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace pf
