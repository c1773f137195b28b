#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pf {

enum class Waveform { Sine, Square, Triangle, Saw };

// A note's loudness over time: a linear attack, an exponential decay towards `sustain`, and a
// linear release at the end so every clip starts and ends at silence (no clicks).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.05f;
};

// Builds a clip by mixing parts into one buffer; the parts add, Normalize() scales the peak.
class ClipSynth {
public:
    explicit ClipSynth(int sampleRate = 22050) : sampleRate_(sampleRate) {}

    // A tone of `seconds` starting at `at`, its pitch gliding from `fromHz` to `toHz`
    // (exponentially, so a glide sounds even); equal values give a steady tone.
    ClipSynth& Tone(float at, float seconds, float fromHz, float toHz, Waveform wave, float gain,
                    Envelope envelope = {});
    ClipSynth& Note(float at, float seconds, float hz, Waveform wave, float gain,
                    Envelope envelope = {}) {
        return Tone(at, seconds, hz, hz, wave, gain, envelope);
    }
    ClipSynth& Chord(float at, float seconds, std::initializer_list<float> hz, Waveform wave,
                     float gain, Envelope envelope = {});
    // Noise through a one-pole low-pass whose cut-off glides from `fromHz` to `toHz`.
    ClipSynth& Noise(float at, float seconds, float fromHz, float toHz, float gain,
                     Envelope envelope = {}, uint32_t seed = 1);
    // Scales so the loudest sample reaches `peak`.
    ClipSynth& Normalize(float peak = 0.8f);

    AudioClip Build(std::string name) const;
    const std::vector<float>& samples() const { return samples_; }

private:
    void Reserve(float endSeconds);
    int sampleRate_;
    std::vector<float> samples_;
};

// A note number as a frequency: 69 is A4 at 440 Hz.
float NoteHz(int midiNote);

}  // namespace pf
