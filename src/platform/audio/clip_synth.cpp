/*
 * Draws sounds as samples added on top of one another in one buffer. Tone and Noise grow the
 * buffer as needed, then mix their signal in, shaped by an EnvelopeWalker stepped once per sample;
 * Chord goes through Note for each pitch. Normalize scales what is in the buffer at that moment,
 * so it belongs after the last part and before Build, which copies the buffer into a clip.
 */
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pf {
namespace {

float Wave(Waveform wave, double phase) {
    const double p = phase - std::floor(phase);  // 0..1
    switch (wave) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * p));
        case Waveform::Square:
            return p < 0.5 ? 0.6f : -0.6f;  // quieter: it is rich in overtones
        case Waveform::Triangle:
            // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back the same way.
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Waveform::Saw:
            return static_cast<float>(0.5 * (2 * p - 1));
    }
    return 0;
}

// Steps an envelope sample by sample: the decay is one multiplication per sample.
class EnvelopeWalker {
public:
    EnvelopeWalker(const Envelope& e, float length, int rate)
        : e_(e),
          length_(length),
          dt_(1.0f / static_cast<float>(rate)),
          decayFactor_(std::exp(-dt_ / std::max(e.decay, 1e-4f))) {}

    float Next() {
        float a;
        if (t_ < e_.attack) {
            a = t_ / std::max(e_.attack, 1e-4f);
        } else {
            // decay_ shrinks by a factor of e per `decay` seconds: with sustain 0.2 the level
            // starts at 1 and is about 0.49 after that time.
            a = e_.sustain + (1 - e_.sustain) * decay_;
            decay_ *= decayFactor_;
        }
        const float untilEnd = length_ - t_;
        // The fade is laid over attack or decay and reaches 0 at the end of the note, which avoids
        // a click; the floor of 1e-4 keeps a zero release from dividing by zero.
        if (untilEnd < e_.release) a *= std::max(untilEnd, 0.0f) / std::max(e_.release, 1e-4f);
        t_ += dt_;
        return a;
    }

private:
    Envelope e_;
    float length_, dt_, decayFactor_;
    float t_ = 0, decay_ = 1;
};

}  // namespace

float NoteHz(int midiNote) {
    // Note 69 is 440 Hz and twelve steps double it, so 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

void ClipSynth::Reserve(float endSeconds) {
    const size_t needed = static_cast<size_t>(std::ceil(endSeconds * sampleRate_));
    if (samples_.size() < needed) samples_.resize(needed, 0.0f);
}

ClipSynth& ClipSynth::Tone(float at, float seconds, float fromHz, float toHz, Waveform wave,
                           float gain, Envelope envelope) {
    if (seconds <= 0 || fromHz <= 0 || toHz <= 0) return *this;
    Reserve(at + seconds);
    const size_t first = static_cast<size_t>(at * sampleRate_);
    const size_t count = static_cast<size_t>(seconds * sampleRate_);
    // The glide multiplies the frequency by the same factor every sample.
    const double glide =
        std::pow(static_cast<double>(toHz) / fromHz, 1.0 / static_cast<double>(count));
    EnvelopeWalker amplitude(envelope, seconds, sampleRate_);
    double phase = 0, hz = fromHz;
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        samples_[first + i] += gain * amplitude.Next() * Wave(wave, phase);
        phase += hz / sampleRate_;
        if (phase >= 1) phase -= 1;
        hz *= glide;
    }
    return *this;
}

ClipSynth& ClipSynth::Chord(float at, float seconds, std::initializer_list<float> hz, Waveform wave,
                            float gain, Envelope envelope) {
    // Dividing by the root of the note count keeps chords of different sizes about equally loud:
    // four notes at gain 0.9 get 0.45 each.
    const float each = hz.size() > 0 ? gain / std::sqrt(static_cast<float>(hz.size())) : 0;
    for (float f : hz) Note(at, seconds, f, wave, each, envelope);
    return *this;
}

ClipSynth& ClipSynth::Noise(float at, float seconds, float fromHz, float toHz, float gain,
                            Envelope envelope, uint32_t seed) {
    if (seconds <= 0) return *this;
    Reserve(at + seconds);
    const size_t first = static_cast<size_t>(at * sampleRate_);
    const size_t count = static_cast<size_t>(seconds * sampleRate_);
    // Xorshift never leaves a state of 0, which would give a constant instead of noise.
    uint32_t state = seed != 0 ? seed : 1;
    float low = 0, k = 0;
    EnvelopeWalker amplitude(envelope, seconds, sampleRate_);
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        state ^= state << 13;  // xorshift: a fixed noise per seed, apart from the game's draws
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        if (i % 64 == 0) {  // the cut-off glides slowly: a fresh filter factor now and then will do
            const float t = static_cast<float>(i) / sampleRate_;
            const float cutoff = fromHz + (toHz - fromHz) * (t / seconds);
            k = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / sampleRate_);
        }
        // A one-pole low-pass: `low` moves the fraction k towards the new value, so a higher
        // cut-off lets more of the quick changes through.
        low += k * (white - low);
        samples_[first + i] += gain * amplitude.Next() * low;
    }
    return *this;
}

ClipSynth& ClipSynth::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // An empty or silent buffer is left as it is, since there is no peak to divide by.
    if (loudest > 0) {
        const float scale = peak / loudest;
        for (float& s : samples_) s *= scale;
    }
    return *this;
}

AudioClip ClipSynth::Build(std::string name) const {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate_;
    clip.samples = samples_;
    // Holds the clip to the [-1, 1] range AudioClip promises, also when parts add up past it and
    // Normalize was not called.
    for (float& s : clip.samples) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

}  // namespace pf
