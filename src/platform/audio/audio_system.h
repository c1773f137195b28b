#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/core/engine_system.h"
#include "platform/core/object.h"

namespace pf {

class AudioSink;
class AudioSource;
class Engine;

// One sound that was started: what tests assert and `dump` shows.
struct PlayedSound {
    std::string name;
    float pitch = 1;
    long long frame = 0;
    float volume = 1;  // as started, master volume included
    bool loop = false;
};

// The engine's sound: the clip library, the master volume, the voices that sound, and a record
// of every sound started. Without an opened device nothing is heard, but voices keep their
// timing, so the headless app and tests behave as with sound.
class AudioSystem : public EngineSystem {
public:
    static constexpr size_t kRecentShown = 20;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens a sound device: the sink, or null with the reason in `error`.
    using DeviceOpener = std::unique_ptr<AudioSink> (*)(std::string& error);

    // Plays through the device `open` gives (the desktop backend passes the mixer's) from now
    // on; what sounds already starts again on the device. Without a device the app stays
    // silent: one information line, no error. Answers whether a device is open. The opener is a
    // parameter so that a program without a window links no sound library.
    bool OpenDevice(DeviceOpener open);
    // Goes back to silence, closing the device (the window is going); voices keep their timing.
    void CloseDevice();
    bool hasDevice() const;

    const ClipLibrary& clips() const { return clips_; }
    // Adds or replaces a clip.
    void AddClip(AudioClip clip);

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    bool paused() const { return paused_; }
    void SetPaused(bool paused);

    // Starts a clip; `owner` (may be null) is the source whose volume and life it follows.
    // Answers the voice, or 0 when the name is unknown or nothing could be started.
    uint64_t Play(const std::string& clip, float pitch, float volume, bool loop,
                  Ref<AudioSource> owner);
    void Stop(uint64_t voice);
    bool IsPlaying(uint64_t voice) const;
    // Stops every voice started for `owner`.
    void StopAllOf(const AudioSource* owner);
    // Voices that sounded at the end of the last frame, or started since.
    size_t voiceCount() const { return voices_.size(); }

    // Every sound started since the last ClearPlayed; with a device open only the last few are
    // kept, so a long session does not grow it.
    const std::deque<PlayedSound>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    void BeginFrame() override;
    void LateUpdate() override;

private:
    struct Voice {
        uint64_t id;         // ours: stays the same when the sink changes
        uint64_t sinkVoice;  // the sink's
        Ref<AudioSource> owner;
        bool owned;
        float volume;  // the start's own volume (a one-shot's scale), before the source's
        const AudioClip* clip;
        float pitch;
        bool loop;
    };
    float VolumeOf(const Voice& voice) const;
    void ApplyVolumes();
    const Voice* FindVoice(uint64_t id) const;
    void SwitchSink(std::unique_ptr<AudioSink> sink);

    Engine& engine_;
    ClipLibrary clips_;
    std::unique_ptr<AudioSink> sink_;
    std::vector<Voice> voices_;
    std::deque<PlayedSound> played_;
    std::set<std::string> unknownReported_;
    uint64_t nextVoice_ = 1;
    float masterVolume_ = 1;
    bool paused_ = false;
};

// The master volume and pause as game code reaches them.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace pf
