#pragma once
// The console's sound chip as the rest of the emulator sees it. The bus hands it every write to
// the sound registers 0xFF10-0xFF3F (after storing the byte for reads), the emulator sets its
// sample rate at every cartridge load, and the frame schedule asks it for one frame of sound at
// the end of every frame. The four channel generators plug in behind these three calls; until
// they do, the chip renders silence of the right length, so the audio pipe keeps its pace.
//
//   SetSampleRate   output samples per second
//   WriteRegister   one register write, with the stored register values for context
//   OutputSound     render this frame's samples into the audio output
#include <array>
#include <cstdint>
#include <vector>

#include "emulator/IAudioOutput.h"

namespace emulator {

class SoundChip {
public:
    /// Sets the rate of the chip (and, once they exist, of its channels).
    void SetSampleRate(int sampleRate) { this->sampleRate = sampleRate; }
    /// Decodes one write to 0xFF10-0xFF3F; `registers` holds the values stored so far (index address - 0xFF10).
    void WriteRegister(int address, int value, const std::array<int, 48>& registers) {}
    /// Renders one frame: 2 x audio.GetSamplesAvailable() bytes of interleaved signed 8-bit stereo.
    void OutputSound(IAudioOutput& audio);

    int sampleRate = 44100;

private:
    std::vector<std::uint8_t> frame_;  // reused so that a frame allocates nothing once the size is known
};

}  // namespace emulator
