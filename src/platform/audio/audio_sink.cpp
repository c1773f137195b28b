/*
 * Counts down the seconds each voice has left: Start files them, Advance takes them away, and a
 * voice at zero is forgotten.
 */
#include "platform/audio/audio_sink.h"

#include <iterator>

namespace pf {

uint64_t SilentSink::Start(const AudioClip& clip, float pitch, float /*volume*/, bool loop) {
    const uint64_t voice = nextVoice_++;
    const double length = pitch > 0 ? clip.duration() / pitch : 0;
    remaining_[voice] = loop && length > 0 ? std::numeric_limits<double>::infinity() : length;
    // An empty clip still gets a voice number, but never counts as playing.
    if (remaining_[voice] <= 0) remaining_.erase(voice);
    return voice;
}

void SilentSink::Advance(double seconds) {
    if (paused_ || seconds <= 0) return;
    for (auto it = remaining_.begin(); it != remaining_.end();) {
        it->second -= seconds;
        it = it->second <= 0 ? remaining_.erase(it) : std::next(it);
    }
}

}  // namespace pf
