#pragma once
// A seedable uniform pseudo-random source shared by the game (one stream, main thread).
#include <cstdint>

class Random {
public:
    /// Restarts the stream from `seed` (the app seeds it from --seed or the clock).
    static void InitState(uint64_t seed);
    /// Uniform float in [0, 1].
    static float value();
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Uniform integer in [min, max) — max is exclusive; returns min when max <= min.
    static int Range(int min, int max);
};
