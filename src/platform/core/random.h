#pragma once

#include <cstdint>

namespace pf {

// The one seedable random source of the game (xoshiro128**). A seed replays every draw.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 1) { InitState(seed); }
    void InitState(uint32_t seed);
    uint32_t NextU32();
    // [min, max) for integers; min when max <= min.
    int Range(int min, int maxExclusive);
    // [min, max] for floats.
    float Range(float min, float maxInclusive);
    // [0, 1].
    float value();

private:
    uint32_t s_[4];
};

// The engine's random source, as game code reaches it.
class Random {
public:
    static int Range(int min, int maxExclusive);
    static float Range(float min, float maxInclusive);
    static float value();
    static void InitState(uint32_t seed);
    static RandomSource& source();
};

}  // namespace pf
