/*
 * Turns sound register writes into channel parameters and mixes one frame of samples.
 * WriteRegister reduces the address to an index and either sets fields itself or passes the write
 * to the square, wave or noise handler, which may combine it with bytes stored for neighbouring
 * registers. OutputSound clears a buffer, lets the channels add to it through Mix and hands it to
 * the audio output. The two paths meet only in the channel objects.
 */
#include "emulator/sound/SoundChip.h"

#include <algorithm>

namespace emulator {
namespace {

constexpr int kDuty[4] = {1, 2, 4, 6};
constexpr int kWaveShift[4] = {5, 0, 1, 2};  // NR32 bits 6-5: mute, full, half, quarter

// Register indexes (address - 0xFF10).
constexpr int NR10 = 0x00, NR11 = 0x01, NR14 = 0x04, NR21 = 0x06, NR24 = 0x09;
constexpr int NR30 = 0x0A, NR31 = 0x0B, NR32 = 0x0C, NR33 = 0x0D, NR34 = 0x0E;
constexpr int NR41 = 0x10, NR42 = 0x11, NR43 = 0x12, NR44 = 0x13, NR51 = 0x15;
constexpr int kWaveRam = 0x20;

// Converts the 6-bit length field to frames at four length units per frame: 0 gives 16 and 60
// gives 1, while 61 to 63 round down to 0.
int SquareLength(int lengthRegister) { return (64 - (lengthRegister & 0x3F)) / 4; }

}  // namespace

void SoundChip::SetSampleRate(int rate) {
    sampleRate = rate;
    channel1.sampleRate = channel2.sampleRate = channel3.sampleRate = channel4.sampleRate = rate;
}

void SoundChip::WriteRegister(int address, int value, const std::array<int, 48>& registers) {
    const int index = address - 0xFF10;
    if (index == NR10) {
        // Halves the 3-bit sweep time, rounding up, so 1 and 2 both give 1 and 7 gives 4; 0 stays
        // 0, which the square channel takes as no sweep.
        channel1.timeSweep = (((value >> 4) & 0x07) + 1) / 2;
        channel1.numSweep = value & 0x07;
        channel1.counterSweep = 0;
        channel1.decreaseSweep = false;  // bit 3 is ignored: the sweep always rises
    } else if (index >= NR11 && index <= NR14) {
        WriteSquare(channel1, index - NR11, value, registers);
    } else if (index >= NR21 && index <= NR24) {
        WriteSquare(channel2, index - NR21, value, registers);
    } else if (index >= NR30 && index <= NR34) {
        WriteWave(index, value, registers);
    } else if (index >= NR41 && index <= NR44) {
        WriteNoise(index, value, registers);
    } else if (index == NR51) {
        // Each channel gets a two-bit mask, with its low-nibble bit worth 1 and its high-nibble
        // bit worth 2: 0x21 gives channel 1 mask 1, channel 2 mask 2 and the others 0.
        channel1.channel = (value & 1) + 2 * ((value >> 4) & 1);
        channel2.channel = ((value >> 1) & 1) + 2 * ((value >> 5) & 1);
        channel3.channel = ((value >> 2) & 1) + 2 * ((value >> 6) & 1);
        channel4.channel = ((value >> 3) & 1) + 2 * ((value >> 7) & 1);
    } else if (index >= kWaveRam && index < kWaveRam + 16) {
        const int k = index - kWaveRam;
        channel3.waveform[2 * k] = (value >> 4) & 0x0F;
        channel3.waveform[2 * k + 1] = value & 0x0F;
    }
}

/// `part` 0-3: length and duty, envelope, frequency low byte, trigger and frequency high bits.
void SoundChip::WriteSquare(SquareWaveGenerator& square, int part, int value, const std::array<int, 48>& registers) {
    // The register block is chosen by object identity, so callers must pass channel1 or channel2
    // itself, not a copy.
    const int base = &square == &channel1 ? NR11 : NR21;
    const int frequencyLow = registers[base + 2];
    const int frequencyHigh = registers[base + 3] & 0x07;
    switch (part) {
        case 0:
            square.dutyCycle = kDuty[(value >> 6) & 0x03];
            square.totalLength = SquareLength(value);
            break;
        case 1:
            square.SetEnvelope(value);
            break;
        case 2:
            square.SetFrequency(value + 256 * frequencyHigh);
            break;
        case 3:
            if (value & 0x80) {
                square.totalLength = SquareLength(registers[base]);
                square.SetEnvelope(registers[base + 1]);
            }
            // This test follows the trigger's reload so that a clear bit 6 replaces the reloaded
            // length with -1.
            if (!(value & 0x40)) square.totalLength = -1;
            square.SetFrequency(frequencyLow + 256 * (value & 0x07));
            break;
    }
}

void SoundChip::WriteWave(int index, int value, const std::array<int, 48>& registers) {
    switch (index) {
        case NR30:
            // A shift of 5 turns any 4-bit step into 0, so a clear bit 7 mutes the channel; a set
            // one restores the level stored in NR32.
            channel3.volumeShift = (value & 0x80) ? kWaveShift[(registers[NR32] >> 5) & 0x03] : 5;
            break;
        case NR31:
            channel3.totalLength = (256 - value) / 4;
            break;
        case NR32:
            channel3.volumeShift = kWaveShift[(value >> 5) & 0x03];
            break;
        case NR33:
            channel3.SetFrequency(value + 256 * (registers[NR34] & 0x07));
            break;
        case NR34:
            if (value & 0x80) channel3.totalLength = (256 - registers[NR31]) / 4;
            channel3.SetFrequency(registers[NR33] + 256 * (value & 0x07));
            break;
    }
}

void SoundChip::WriteNoise(int index, int value, const std::array<int, 48>& registers) {
    switch (index) {
        case NR41:
            channel4.totalLength = SquareLength(value);
            break;
        case NR42:
            channel4.SetEnvelope(value);
            break;
        case NR43:
            channel4.SetParameters(value);
            break;
        case NR44:
            channel4.totalLength = (value & 0x80) ? SquareLength(registers[NR41]) : -1;
            break;
    }
}

void SoundChip::Mix(std::uint8_t* frame, int n) {
    channel1.Play(frame, n, 2);
    channel2.Play(frame, n, 2);
    channel3.Play(frame, n, 2);
    channel4.Play(frame, n, 2);
}

void SoundChip::OutputSound(IAudioOutput& audio) {
    const int samples = std::max(0, audio.GetSamplesAvailable());
    // The channels add to what the buffer holds, so it must start at zero. The clamp above keeps a
    // negative count from becoming a huge size in this cast.
    frame_.assign(static_cast<std::size_t>(2 * samples), 0);
    Mix(frame_.data(), samples);
    audio.Play(frame_);
}

}  // namespace emulator
