/*
 * Draws floats and integers from one shared 64-bit Mersenne Twister, which has a fixed seed until
 * InitState replaces it.
 */
#include "engine/core/Random.h"

#include <random>

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 e(12345);
    return e;
}
}  // namespace

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

// The top 24 bits divided by 2^24 - 1 can give exactly 0 and exactly 1.
float Random::value() { return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(Engine()() % static_cast<uint64_t>(max - min));
}
