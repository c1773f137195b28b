#pragma once

#include <cstdint>
#include <limits>
#include <map>

#include "platform/audio/audio_clip.h"

namespace pf {

// Where started sounds go: the sound device, or nowhere with the timing kept (headless, tests,
// and a machine without a device). Voices are numbered from 1 and never reused.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Starts a clip; answers its voice, or 0 when it could not be started.
    virtual uint64_t Start(const AudioClip& clip, float pitch, float volume, bool loop) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    virtual bool IsPlaying(uint64_t voice) const = 0;
    // Holds or resumes every voice (the app in the background).
    virtual void SetPaused(bool paused) = 0;
    // Lets `seconds` of sound time pass; only a sink without a device needs it.
    virtual void Advance(double /*seconds*/) {}
    // Forgets anything prepared from the clip of that name (it was replaced).
    virtual void Forget(const std::string& /*clipName*/) {}
    virtual bool hasDevice() const = 0;
};

// Plays nothing, but a voice lasts as long as its clip would sound at its pitch, so a source
// reports isPlaying as it would with a device. Time passes only through Advance.
class SilentSink final : public AudioSink {
public:
    uint64_t Start(const AudioClip& clip, float pitch, float volume, bool loop) override;
    void Stop(uint64_t voice) override { remaining_.erase(voice); }
    void SetVolume(uint64_t /*voice*/, float /*volume*/) override {}
    bool IsPlaying(uint64_t voice) const override { return remaining_.count(voice) > 0; }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(double seconds) override;
    bool hasDevice() const override { return false; }

private:
    std::map<uint64_t, double> remaining_;  // seconds left; infinite for a loop
    uint64_t nextVoice_ = 1;
    bool paused_ = false;
};

}  // namespace pf
