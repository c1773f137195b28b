/*
 * A repeatable random generator of four 32-bit words, and the static Random functions that draw
 * from the current engine's one. Each NextU32 call advances the state by one step, so an extra
 * draw shifts all later ones.
 */
#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace pf {
namespace {

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void RandomSource::InitState(uint32_t seed) {
    uint64_t x = seed;
    // Spreads the seed over the state; even seed 0 gives non-zero words, while an all-zero state
    // would yield only zeros.
    for (uint32_t& s : s_) s = SplitMix(x);
}

uint32_t RandomSource::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits, since the span can exceed int. For Range(10, 15) the span is 5, and a
    // draw of 0x80000000 gives 2.5 cut to 2, so 12.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Multiply-shift maps 32 random bits onto the span without modulo bias worth noting.
    const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

float RandomSource::value() {
    // Keeps the top 24 bits, which a float holds exactly; dividing by the largest such value makes
    // both 0 and 1 reachable.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(0xFFFFFF);
}

float RandomSource::Range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    return source().Range(min, maxExclusive);
}
float Random::Range(float min, float maxInclusive) {
    return source().Range(min, maxInclusive);
}
float Random::value() {
    return source().value();
}
void Random::InitState(uint32_t seed) {
    source().InitState(seed);
}
RandomSource& Random::source() {
    return Engine::current().random();
}

}  // namespace pf
