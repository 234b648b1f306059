#pragma once
// Sound channel 3: a programmable wave of 32 four-bit steps played at a volume shift. It always
// stops when its length runs out.
//
//   SetFrequency   the period of the 32 steps from the 11-bit frequency register value
//   Play           one frame: the length step, then n samples added into b
#include <array>
#include <cstdint>

namespace emulator {

class VoluntaryWaveGenerator {
public:
    /// Frames left to play; 0 or negative: silent.
    int totalLength = 0;
    /// Position and length of one 32-step period, in samples x 256.
    int cyclePos = 0;
    int cycleLength = 2;
    int channel = 3;
    int sampleRate = 44100;
    /// Right shift of each step: 0, 1, 2, or 5 (mute).
    int volumeShift = 0;
    std::array<int, 32> waveform{};

    void SetFrequency(int f);
    /// Renders one frame of n stereo pairs into b (`step` bytes per pair).
    void Play(std::uint8_t* b, int n, int step);
};

}  // namespace emulator
