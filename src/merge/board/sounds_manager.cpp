/*
 * Publishes the sound table as the shared instance and plays its sources, with silence when the
 * table or source is missing.
 */
#include "merge/board/sounds_manager.h"

#include "platform/audio/audio_source.h"

namespace pf::merge {

void SoundsManager::Awake() {
    instance = this;
}

void SoundsManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void SoundsManager::PlayAudioSource(AudioSource* audioSource) {
    if (audioSource != nullptr) audioSource->Play();
}

// The caller names a member, as in Play(&SoundsManager::explosion), and needs no instance.
void SoundsManager::Play(Ref<AudioSource> SoundsManager::*source) {
    if (SoundsManager* sounds = instance.get()) sounds->PlayAudioSource((sounds->*source).get());
}

}  // namespace pf::merge
