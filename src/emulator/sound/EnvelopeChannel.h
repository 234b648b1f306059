#pragma once
// What the square and noise channels share: a length counted in frames, a volume envelope that
// steps once per frame, a position in the wave period and the stereo sides they feed. Lengths and
// envelopes step at frame granularity: a length of L plays L frames, an envelope of n steps
// changes every n-th frame.
//
//   SetEnvelope    decode an envelope register (NR12, NR22, NR42)
//   StartFrame     one frame's length step; false when the channel is silent
//   StepEnvelope   one frame's envelope step
//   Add            mix one sample into an interleaved stereo pair
#include <cstdint>

namespace emulator {

struct EnvelopeChannel {
    /// Frames left to play; 0 silent, negative endless.
    int totalLength = 0;
    /// Position and length of one wave period, in samples x 256.
    int cyclePos = 0;
    int cycleLength = 2;
    /// Current level, 0-30 in steps of 2.
    int amplitude = 32;
    /// Bit 0 feeds the first byte of each stereo pair, bit 1 the second.
    int channel = 3;
    int sampleRate = 44100;
    int initialEnvelope = 0;
    int numStepsEnvelope = 0;
    bool increaseEnvelope = false;
    int counterEnvelope = 0;

    /// Envelope start level (bits 7-4), direction (bit 3) and frames per step (bits 2-0).
    void SetEnvelope(int value) {
        initialEnvelope = (value >> 4) & 0x0F;
        increaseEnvelope = (value & 0x08) != 0;
        numStepsEnvelope = value & 0x07;
        amplitude = 2 * initialEnvelope;
    }
    /// Counts one frame off the length; false (and nothing else happens this frame) when silent.
    bool StartFrame() {
        if (totalLength == 0) return false;
        if (totalLength > 0) --totalLength;  // negative stays negative: endless
        return true;
    }
    /// An envelope that starts at 0 never rises; a rising one stops just above 15.
    void StepEnvelope() {
        ++counterEnvelope;
        if (numStepsEnvelope == 0 || counterEnvelope % numStepsEnvelope != 0 || amplitude <= 0) return;
        if (!increaseEnvelope)
            amplitude -= 2;
        else if (amplitude <= 15)
            amplitude += 2;
    }
    /// Adds `value` to the selected sides of the pair that starts at byte `at` (8-bit wrap-around,
    /// as the chip mixes).
    void Add(std::uint8_t* b, int at, int value) const { AddToPair(b, at, value, channel); }

    static void AddToPair(std::uint8_t* b, int at, int value, int sides) {
        if (sides & 1) b[at] = static_cast<std::uint8_t>(b[at] + value);
        if (sides & 2) b[at + 1] = static_cast<std::uint8_t>(b[at + 1] + value);
    }
};

}  // namespace emulator
