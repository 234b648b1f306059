#include "emulator/sound/SquareWaveGenerator.h"

namespace emulator {

void SquareWaveGenerator::SetFrequency(int f) {
    const int tone = f == 2048 ? 64 : static_cast<int>(131072.0f / static_cast<float>(2048 - f));
    cycleLength = tone > 0 ? sampleRate * 256 / tone : 0;
    if (cycleLength <= 0) cycleLength = 1;
    gbFrequency = f;
}

void SquareWaveGenerator::Play(std::uint8_t* b, int n, int step) {
    if (!StartFrame()) return;
    if (timeSweep != 0 && ++counterSweep > timeSweep) {
        const int delta = gbFrequency >> numSweep;
        const int swept = decreaseSweep ? gbFrequency - delta : gbFrequency + delta;
        // A sweep past the register's 11 bits has no tone left: the channel stops there rather
        // than let the period formula go negative and, later, divide by zero.
        if (swept > 2047) {
            totalLength = 0;
            return;
        }
        SetFrequency(swept);
        counterSweep = 0;
    }
    StepEnvelope();
    for (int s = 0; s < n; ++s) {
        const int value = (cyclePos * 8 / cycleLength) < dutyCycle ? -amplitude : amplitude;
        Add(b, s * step, value);
        cyclePos = (cyclePos + 256) % cycleLength;
    }
}

}  // namespace emulator
