#pragma once
// Sound channels 1 and 2: a square wave with a duty cycle, a volume envelope and (channel 1) a
// frequency sweep that always rises.
//
//   SetFrequency   the period from the 11-bit frequency register value
//   Play           one frame: length, sweep and envelope steps, then n samples added into b
#include <cstdint>

#include "emulator/sound/EnvelopeChannel.h"

namespace emulator {

class SquareWaveGenerator : public EnvelopeChannel {
public:
    /// Eighths of the period spent low: 1, 2, 4 or 6.
    int dutyCycle = 4;
    /// The 11-bit frequency register value.
    int gbFrequency = 0;
    /// Frames per sweep step (0: no sweep), shift, direction and frame counter.
    int timeSweep = 0;
    int numSweep = 0;
    bool decreaseSweep = false;
    int counterSweep = 0;

    /// f = 2048 plays 64 Hz, any other f 131072 / (2048 - f) Hz.
    void SetFrequency(int f);
    /// Renders one frame of n stereo pairs into b (interleaved, `step` bytes per pair).
    void Play(std::uint8_t* b, int n, int step);
};

}  // namespace emulator
