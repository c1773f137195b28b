/*
 * Plays clips through SDL_mixer. Start resamples a clip to the device's rate at the wanted pitch,
 * keeps the result under the clip's name and pitch step, and plays it on a free channel, answering
 * a voice number for the later calls. Two tables tie voices to channels: one gives the channel a
 * voice started on, the other the voice a channel last started, and a voice counts only while both
 * agree. OpenMixerSink brings up the audio subsystem and the device before the sink exists, and
 * the sink's destructor takes them down in reverse order.
 */
#include "platform/audio/mixer_sink.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pf {
namespace {

constexpr int kChannels = 32;
constexpr int kPitchSteps = 100;  // pitches are prepared to the nearest 1/100
// Reaching this many entries makes Prepare drop those that are not sounding. At most kChannels
// entries can be sounding, so a clean-up leaves 32 or fewer.
constexpr size_t kMaxPrepared = 256;

// Mix_FreeChunk halts channels still playing the chunk. For a chunk made by Mix_QuickLoad_RAW it
// frees the header only, not the samples.
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// A clip resampled for the device at one pitch. The chunk points into `pcm`, which it does not
// own, so `pcm` must outlive it; the member order sees to that.
struct Prepared {
    std::vector<int16_t> pcm;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
};

// Linear resampling: `step` input samples per output frame, the same sample on every channel.
std::vector<int16_t> Resample(const AudioClip& clip, double step, int channels) {
    std::vector<int16_t> out;
    if (clip.samples.empty() || step <= 0) return out;
    // The last position never passes the last sample: 5 samples at a step of 1.5 give 4 / 1.5 + 1
    // = 3 frames, read at 0, 1.5 and 3.
    const size_t frames = static_cast<size_t>((clip.samples.size() - 1) / step) + 1;
    out.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const double position = static_cast<double>(i) * step;
        const size_t index = static_cast<size_t>(position);
        const double fraction = position - static_cast<double>(index);
        const float a = clip.samples[index];
        // The last sample has no successor to blend with, so it is blended with itself.
        const float b = index + 1 < clip.samples.size() ? clip.samples[index + 1] : a;
        const double value = std::clamp(a + (b - a) * fraction, -1.0, 1.0);
        const auto sample = static_cast<int16_t>(std::lround(value * 32767.0));
        for (int c = 0; c < channels; ++c) out.push_back(sample);
    }
    return out;
}

class MixerSink final : public AudioSink {
public:
    MixerSink(int frequency, int channels)
        : frequency_(frequency), channels_(channels), channelVoice_(kChannels, 0) {}

    ~MixerSink() override {
        // The channels stop before the samples they read are freed. The map is cleared here
        // because members are destroyed only after this body, when the mixer would already be
        // closed.
        Mix_HaltChannel(-1);
        prepared_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Answers 0 when nothing plays. Voice numbers start at 1, so 0 can also mark a channel without
    // a voice.
    uint64_t Start(const AudioClip& clip, float pitch, float volume, bool loop) override {
        Mix_Chunk* chunk = Prepare(clip, pitch);
        if (chunk == nullptr) return 0;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: dropped
        const uint64_t voice = nextVoice_++;
        // A sound that ended by itself leaves its voice in the table; the entry goes when its
        // channel is reused.
        if (channelVoice_[channel] != 0) voiceChannel_.erase(channelVoice_[channel]);
        channelVoice_[channel] = voice;
        voiceChannel_[voice] = channel;
        Mix_Volume(channel, ToMixerVolume(volume));
        return voice;
    }

    void Stop(uint64_t voice) override {
        // A voice whose channel has passed to a newer one gives -1 here, so a late Stop cannot cut
        // off the newer sound.
        const int channel = ChannelOf(voice);
        if (channel >= 0) Mix_HaltChannel(channel);
        Release(voice);
    }

    void SetVolume(uint64_t voice, float volume) override {
        const int channel = ChannelOf(voice);
        if (channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
    }

    // Mix_Playing also counts paused channels, so a voice does not look finished during SetPaused.
    bool IsPlaying(uint64_t voice) const override {
        const int channel = ChannelOf(voice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void SetPaused(bool paused) override {
        if (paused) {
            Mix_Pause(-1);
        } else {
            Mix_Resume(-1);
        }
    }

    // Prepared sound is found by clip name, so new samples under an old name are heard only after
    // this call. It removes the clip at every pitch and stops channels still playing it.
    void Forget(const std::string& clipName) override {
        for (auto it = prepared_.begin(); it != prepared_.end();) {
            it = it->first.first == clipName ? prepared_.erase(it) : std::next(it);
        }
    }

    bool hasDevice() const override { return true; }

private:
    static int ToMixerVolume(float volume) {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    int ChannelOf(uint64_t voice) const {
        auto it = voiceChannel_.find(voice);
        // A channel that was handed to a newer voice no longer plays this one.
        if (it == voiceChannel_.end() || channelVoice_[it->second] != voice) return -1;
        return it->second;
    }

    void Release(uint64_t voice) {
        auto it = voiceChannel_.find(voice);
        if (it == voiceChannel_.end()) return;
        if (channelVoice_[it->second] == voice) channelVoice_[it->second] = 0;
        voiceChannel_.erase(it);
    }

    Mix_Chunk* Prepare(const AudioClip& clip, float pitch) {
        // A pitch of 1.004 becomes step 100 and 1.006 becomes 101. The minimum of 1 keeps the
        // resampling ratio above zero for tiny, zero or negative pitches.
        const int step = std::max(1, static_cast<int>(std::lround(pitch * kPitchSteps)));
        const auto key = std::make_pair(clip.name, step);
        if (auto it = prepared_.find(key); it != prepared_.end()) return it->second.chunk.get();
        // Done before the new entry goes in: its chunk is not playing yet and would be dropped as
        // idle.
        if (prepared_.size() >= kMaxPrepared) DropIdle();
        Prepared p;
        // Input samples per output frame: a 22050 Hz clip at step 100 on a 44100 Hz device gives
        // 0.5, so each sample spans two frames; step 200 gives 1.
        const double ratio = static_cast<double>(clip.sampleRate) * step / kPitchSteps / frequency_;
        p.pcm = Resample(clip, ratio, channels_);
        if (p.pcm.empty()) return nullptr;
        p.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.pcm.data()),
                                        static_cast<Uint32>(p.pcm.size() * sizeof(int16_t))));
        if (!p.chunk) return nullptr;
        Mix_Chunk* chunk = p.chunk.get();
        // Moving the vector hands over its buffer, so the chunk still points at the right samples.
        prepared_.emplace(key, std::move(p));
        return chunk;
    }

    // Keeps the prepared pitches that are sounding; the rest are made again when needed.
    void DropIdle() {
        std::set<const Mix_Chunk*> busy;
        for (int c = 0; c < kChannels; ++c) {
            if (Mix_Playing(c) != 0) busy.insert(Mix_GetChunk(c));
        }
        for (auto it = prepared_.begin(); it != prepared_.end();) {
            it = busy.count(it->second.chunk.get()) == 0 ? prepared_.erase(it) : std::next(it);
        }
    }

    int frequency_;
    int channels_;
    std::map<std::pair<std::string, int>, Prepared> prepared_;
    std::vector<uint64_t> channelVoice_;  // the voice each channel last started
    std::unordered_map<uint64_t, int> voiceChannel_;
    uint64_t nextVoice_ = 1;
};

}  // namespace

std::unique_ptr<AudioSink> OpenMixerSink(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another rate or channel count than asked for, and Resample follows
    // what is reported. The format has no such freedom, as the samples are written as int16_t.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS ||
        frequency <= 0 || channels <= 0) {
        error = "the sound device offers no 16-bit format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerSink>(frequency, channels);
}

}  // namespace pf
