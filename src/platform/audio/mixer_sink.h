#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_sink.h"

namespace pf {

// Opens the sound device through SDL2_mixer. Answers null, with the reason in `error`, when
// there is no device; the caller then stays silent.
std::unique_ptr<AudioSink> OpenMixerSink(std::string& error);

}  // namespace pf
