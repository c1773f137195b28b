#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace pf {

// Plays a named clip of the engine's sound library on its object. Volume and mute apply to
// what is sounding at once; pitch applies from the next Play. A source that is disabled or
// destroyed falls silent.
class AudioSource : public Cloneable<AudioSource> {
public:
    std::string clip;
    float volume = 1;  // 0 to 1
    float pitch = 1;   // 0.1 to 3; 2 is an octave up and half as long
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    // Starts `clip` from its beginning, stopping what Play started before.
    void Play();
    // Stops everything this source is playing, one-shots included.
    void Stop();
    // Whether the clip started by Play still sounds.
    bool isPlaying() const;
    // Plays another clip once over whatever sounds, at `volumeScale` of this source's volume.
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);

    // The volume this source sounds at, before the master volume.
    float effectiveVolume() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    uint64_t voice_ = 0;
};

}  // namespace pf
