/*
 * Plays the stored wave in fixed point: SetFrequency sets the period in 1/256 samples, and Play
 * advances 256 per sample, keeping its position between frames.
 */
#include "emulator/sound/VoluntaryWaveGenerator.h"

#include "emulator/sound/EnvelopeChannel.h"

namespace emulator {

void VoluntaryWaveGenerator::SetFrequency(int f) {
    const float periodHz = 65536.0f / static_cast<float>(2048 - f);
    cycleLength = static_cast<int>(static_cast<float>(sampleRate) * 256.0f / periodHz);
    if (cycleLength <= 0) cycleLength = 1;
}

void VoluntaryWaveGenerator::Play(std::uint8_t* b, int n, int step) {
    if (totalLength <= 0) return;
    --totalLength;
    for (int s = 0; s < n; ++s) {
        // A frequency change can leave cyclePos beyond the new period; the final modulo keeps the
        // index within the table.
        const int level = waveform[(cyclePos * 32 / cycleLength) % 32];
        EnvelopeChannel::AddToPair(b, s * step, (level >> volumeShift) * 2, channel);
        cyclePos = (cyclePos + 256) % cycleLength;
    }
}

}  // namespace emulator
