#pragma once

#include <string>
#include <vector>

namespace pf {

// A sound as the app holds it: mono samples in [-1, 1] at a fixed rate, made by our own code.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    double duration() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace pf
