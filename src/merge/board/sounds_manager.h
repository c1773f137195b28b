#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class AudioSource;
}

namespace pf::merge {

// The merge game's sound table. Muting goes through the master volume, which the sound switches
// of the pause and settings panels set.
class SoundsManager : public Component {
public:
    static inline Ref<SoundsManager> instance;

    Ref<AudioSource> gamestart;
    Ref<AudioSource> gameover;
    Ref<AudioSource> born;
    Ref<AudioSource> wrongDrop;
    Ref<AudioSource> rotataion;
    Ref<AudioSource> merge;
    Ref<AudioSource> mSpawn;
    Ref<AudioSource> explosion;
    Ref<AudioSource> hammer;
    Ref<AudioSource> delete_;  // "delete" is a keyword
    Ref<AudioSource> UIButton;

    void Awake() override;
    void OnDestroy() override;

    // Starts one source from its beginning; a missing source stays silent.
    void PlayAudioSource(AudioSource* audioSource);
    // Plays a source of the table when the table exists.
    static void Play(Ref<AudioSource> SoundsManager::*source);
};

}  // namespace pf::merge
