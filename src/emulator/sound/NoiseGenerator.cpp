#include "emulator/sound/NoiseGenerator.h"

#include <algorithm>
#include <random>

namespace emulator {
namespace {

std::mt19937& Random() {
    thread_local std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace

NoiseGenerator::NoiseGenerator() {
    // 32,767 bits are the pattern; the table has one more so that every 15-bit index is inside it
    // (a switch to the short pattern can leave the position past the short period for a frame).
    randomValues.resize(0x8000);
    std::bernoulli_distribution coin(0.5);
    for (std::size_t i = 0; i < randomValues.size(); ++i) randomValues[i] = coin(Random());
}

void NoiseGenerator::SetParameters(int value) {
    dividingRatio = value & 0x07;
    shiftClockFreq = (value >> 4) & 0x0F;
    if (value & 0x08) {
        polynomialSteps = 63;
        cycleLength = 0x3F00;
        cycleOffset = std::uniform_int_distribution<int>(0, 999)(Random());
    } else {
        polynomialSteps = 32767;
        cycleLength = 0x7FFF00;
        cycleOffset = 0;
    }
    const int base = dividingRatio == 0 ? 1048576 : static_cast<int>(524288.0f / static_cast<float>(dividingRatio));
    finalFreq = base >> (shiftClockFreq + 1);
}

void NoiseGenerator::Play(std::uint8_t* b, int n, int step) {
    if (!StartFrame()) return;
    StepEnvelope();
    const int advance = finalFreq / std::max(1, sampleRate >> 8);
    for (int s = 0; s < n; ++s) {
        const bool bit = randomValues[static_cast<std::size_t>((cycleOffset + cyclePos / 256) & 0x7FFF)];
        Add(b, s * step, bit ? amplitude / 2 : -amplitude / 2);
        cyclePos = (cyclePos + advance) % cycleLength;
    }
}

}  // namespace emulator
