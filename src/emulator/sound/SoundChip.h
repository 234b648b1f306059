#pragma once
// The console's sound chip: two square channels (the first with a rising frequency sweep), a
// programmable wave channel and a noise channel. The bus hands it every write to the sound
// registers 0xFF10-0xFF3F (after storing the byte for reads) and the chip sets the channels'
// parameters at once; at the end of every frame the frame schedule asks it for one frame of
// sound, and each channel takes one step of its length, envelope and sweep and adds its samples.
// All four channels always take part in the mix (NR50 and NR52 have no effect).
//
//   SetSampleRate   output samples per second, for the chip and its channels
//   WriteRegister   one register write, with the stored register values for context
//   OutputSound     render this frame's samples into the audio output
#include <array>
#include <cstdint>
#include <vector>

#include "emulator/IAudioOutput.h"
#include "emulator/sound/NoiseGenerator.h"
#include "emulator/sound/SquareWaveGenerator.h"
#include "emulator/sound/VoluntaryWaveGenerator.h"

namespace emulator {

class SoundChip {
public:
    SoundChip() { SetSampleRate(44100); }

    /// Sets the rate of the chip and all four channels (periods follow at the next frequency write).
    void SetSampleRate(int sampleRate);
    /// Decodes one write to 0xFF10-0xFF3F; `registers` holds the values stored so far (index address - 0xFF10).
    void WriteRegister(int address, int value, const std::array<int, 48>& registers);
    /// Renders one frame: 2 x audio.GetSamplesAvailable() bytes of interleaved signed 8-bit stereo.
    void OutputSound(IAudioOutput& audio);
    /// Adds one frame of n stereo pairs from all four channels into `frame` (2n bytes).
    void Mix(std::uint8_t* frame, int n);

    SquareWaveGenerator channel1;
    SquareWaveGenerator channel2;
    VoluntaryWaveGenerator channel3;
    NoiseGenerator channel4;
    int sampleRate = 44100;

private:
    void WriteSquare(SquareWaveGenerator& square, int index, int value, const std::array<int, 48>& registers);
    void WriteWave(int index, int value, const std::array<int, 48>& registers);
    void WriteNoise(int index, int value, const std::array<int, 48>& registers);

    std::vector<std::uint8_t> frame_;  // reused so that a frame allocates nothing once the size is known
};

}  // namespace emulator
