#pragma once
// Sound channel 4: noise read from a table of random bits drawn once per generator (so each run
// sounds a little different), in a long (32,767-step) or short (63-step) pattern, with a volume
// envelope.
//
//   SetParameters  decode NR43: dividing ratio, short-pattern mode, shift
//   Play           one frame: length and envelope steps, then n samples added into b
#include <cstdint>
#include <vector>

#include "emulator/sound/EnvelopeChannel.h"

namespace emulator {

class NoiseGenerator : public EnvelopeChannel {
public:
    NoiseGenerator();

    int dividingRatio = 0;
    int polynomialSteps = 32767;
    int shiftClockFreq = 0;
    int finalFreq = 0;
    int cycleOffset = 0;
    /// One random bit per step of the long pattern.
    std::vector<bool> randomValues;

    void SetParameters(int value);
    /// Renders one frame of n stereo pairs into b (`step` bytes per pair).
    void Play(std::uint8_t* b, int n, int step);
};

}  // namespace emulator
