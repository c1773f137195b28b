/*
 * Tracks sounding voices above a sink that can be swapped while they play. Play looks the clip up,
 * works out its volume, records it and starts it on the sink; callers get a number of this class's
 * own, which is mapped to the sink's. Each frame BeginFrame passes time to the sink, and
 * LateUpdate drops voices that ended or lost their source and sends the current volumes.
 * AudioListener forwards to the current engine's AudioSystem.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_sink.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"

namespace pf {
namespace {

constexpr float kMinPitch = 0.1f, kMaxPitch = 3.0f;

}  // namespace

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), clips_(ClipLibrary::BuiltIn()), sink_(std::make_unique<SilentSink>()) {
    // The callback holds `this`, so the destructor must remove the section before the members go.
    engine_.GetSystem<Inspector>().SetSection("sounds", [this] {
        nlohmann::json recent = nlohmann::json::array();
        // Skips all but the newest entries: with 25 played, `first` is 5 and entries 5 to 24 are
        // shown.
        const size_t first = played_.size() > kRecentShown ? played_.size() - kRecentShown : 0;
        for (size_t i = first; i < played_.size(); ++i) {
            const PlayedSound& s = played_[i];
            recent.push_back({{"name", s.name},
                              {"pitch", s.pitch},
                              {"frame", s.frame},
                              {"volume", s.volume},
                              {"loop", s.loop}});
        }
        return nlohmann::json{{"masterVolume", masterVolume_},
                              {"device", sink_->hasDevice()},
                              {"playing", voices_.size()},
                              {"recent", recent}};
    });
}

AudioSystem::~AudioSystem() {
    if (Inspector* inspector = engine_.FindSystem<Inspector>()) inspector->RemoveSection("sounds");
}

bool AudioSystem::OpenDevice(DeviceOpener open) {
    if (sink_->hasDevice()) return true;
    std::string error;
    std::unique_ptr<AudioSink> device = open(error);
    if (!device) {
        Log::Info("no sound device, the app stays silent: " + error);
        return false;
    }
    SwitchSink(std::move(device));
    while (played_.size() > kRecentShown) played_.pop_front();
    return true;
}

void AudioSystem::CloseDevice() {
    if (sink_->hasDevice()) SwitchSink(std::make_unique<SilentSink>());
}

// What still sounds starts over on the new sink (music from the first frame, before the device
// opened), under the same voice numbers.
void AudioSystem::SwitchSink(std::unique_ptr<AudioSink> sink) {
    // Voices that ended since the last LateUpdate are dropped first, or they would sound again
    // from their start on the new sink.
    std::erase_if(voices_, [&](const Voice& v) { return !sink_->IsPlaying(v.sinkVoice); });
    for (const Voice& v : voices_) sink_->Stop(v.sinkVoice);
    sink_ = std::move(sink);
    sink_->SetPaused(paused_);
    std::erase_if(voices_, [&](Voice& v) {
        v.sinkVoice = sink_->Start(*v.clip, v.pitch, VolumeOf(v), v.loop);
        // A voice the new sink cannot start is dropped, so its number reads as not playing.
        return v.sinkVoice == 0;
    });
}

bool AudioSystem::hasDevice() const {
    return sink_->hasDevice();
}

void AudioSystem::AddClip(AudioClip clip) {
    sink_->Forget(clip.name);
    unknownReported_.erase(clip.name);
    clips_.Add(std::move(clip));
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    sink_->SetPaused(paused);
}

uint64_t AudioSystem::Play(const std::string& clip, float pitch, float volume, bool loop,
                           Ref<AudioSource> owner) {
    const AudioClip* found = clips_.Find(clip);
    if (found == nullptr) {
        // insert answers whether the name is new, so a missing sound asked for every frame is
        // logged once.
        if (unknownReported_.insert(clip).second) Log::Warning("no sound named '" + clip + "'");
        return 0;
    }
    // Remembered apart from the reference, which reads null once the source dies: it tells an
    // orphan from a voice that never had a source.
    const bool owned = owner.get() != nullptr;
    Voice voice{0,
                0,
                owner,
                owned,
                std::clamp(volume, 0.0f, 1.0f),
                found,
                std::clamp(pitch, kMinPitch, kMaxPitch),
                loop};
    const float sounding = VolumeOf(voice);
    played_.push_back({clip, pitch, engine_.frameCount(), sounding, loop});
    if (sink_->hasDevice() && played_.size() > kRecentShown) played_.pop_front();
    voice.sinkVoice = sink_->Start(*found, voice.pitch, sounding, loop);
    if (voice.sinkVoice == 0) return 0;
    // A number is given out after the sink has accepted the voice and is not reused, so a stale
    // one cannot stop a newer sound.
    voice.id = nextVoice_++;
    voices_.push_back(voice);
    return voices_.back().id;
}

const AudioSystem::Voice* AudioSystem::FindVoice(uint64_t id) const {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it != voices_.end() ? &*it : nullptr;
}

void AudioSystem::Stop(uint64_t voice) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.id != voice) return false;
        sink_->Stop(v.sinkVoice);
        return true;
    });
}

bool AudioSystem::IsPlaying(uint64_t voice) const {
    const Voice* v = FindVoice(voice);
    return v != nullptr && sink_->IsPlaying(v->sinkVoice);
}

void AudioSystem::StopAllOf(const AudioSource* owner) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (!v.owned || v.owner.get() != owner) return false;
        sink_->Stop(v.sinkVoice);
        return true;
    });
}

// A one-shot scaled 0.5 on a source at 0.5 with master 0.8 sounds at 0.5 * 0.8 * 0.5 = 0.2. A
// voice whose source has died gets 0 until LateUpdate removes it.
float AudioSystem::VolumeOf(const Voice& voice) const {
    float volume = voice.volume * masterVolume_;
    if (voice.owned) {
        const AudioSource* source = voice.owner.get();
        volume *= source != nullptr ? source->effectiveVolume() : 0.0f;
    }
    return volume;
}

void AudioSystem::ApplyVolumes() {
    for (const Voice& v : voices_) sink_->SetVolume(v.sinkVoice, VolumeOf(v));
}

void AudioSystem::BeginFrame() {
    // SilentSink has no clock of its own: the frame time handed over here is what runs its voices
    // down.
    sink_->Advance(engine_.unscaledDeltaTime());
}

void AudioSystem::LateUpdate() {
    // A source that died without its OnDestroy reaching us (it never woke) still falls silent.
    std::erase_if(voices_, [&](const Voice& v) {
        const bool orphaned = v.owned && v.owner.get() == nullptr;
        if (orphaned) sink_->Stop(v.sinkVoice);
        return orphaned || !sink_->IsPlaying(v.sinkVoice);
    });
    // Volumes are sent anew every frame, which is how a changed volume or mute on a source reaches
    // a voice already sounding.
    ApplyVolumes();
}

float AudioListener::volume() {
    return Engine::current().GetSystem<AudioSystem>().masterVolume();
}
void AudioListener::SetVolume(float volume) {
    Engine::current().GetSystem<AudioSystem>().SetMasterVolume(volume);
}
bool AudioListener::pause() {
    return Engine::current().GetSystem<AudioSystem>().paused();
}
void AudioListener::SetPause(bool paused) {
    Engine::current().GetSystem<AudioSystem>().SetPaused(paused);
}

}  // namespace pf
