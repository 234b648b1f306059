// The sound chip: register decoding per channel, periods, envelope, sweep and length steps,
// the noise patterns and the mixed frame, measured the way a listener would hear it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "emulator/sound/SoundChip.h"

namespace emulator {
namespace {

class SoundChipTest : public ::testing::Test {
protected:
    /// As the bus does: store the byte, then hand the write to the chip.
    void Write(int address, int value) {
        // Storing first means the array passed to the chip already holds the new value. Index 0 is
        // 0xFF10 and the 48 entries end at 0xFF3F, so other addresses must not be used here.
        registers[address - 0xFF10] = value;
        chip.WriteRegister(address, value, registers);
    }
    /// One frame of n pairs, all channels mixed.
    std::vector<std::int8_t> Frame(int n = 735) {
        // Each call counts as one frame for the envelope, sweep and length steps whatever n is, so
        // tests that just pass time use small counts. The default 735 is 44100 / 60. Bytes are
        // read back as signed: 0xF1 becomes -15.
        std::vector<std::uint8_t> bytes(2 * n, 0);
        chip.Mix(bytes.data(), n);
        return {bytes.begin(), bytes.end()};
    }
    SoundChip chip;
    std::array<int, 48> registers{};
};

/// Tone frequency from the rising zero crossings of one side.
double Frequency(const std::vector<std::int8_t>& pairs, int side, int rate) {
    // Measures between the first and last crossing, so partial periods at either end do not count.
    // Crossings at samples 86, 172 and 258 give 2 * 44100 / 172, about 513 Hz. Fewer than two
    // crossings return 0, which the tests take as silence.
    int first = -1, last = -1, crossings = 0;
    for (std::size_t s = 1; s < pairs.size() / 2; ++s)
        if (pairs[2 * (s - 1) + side] < 0 && pairs[2 * s + side] >= 0) {
            if (first < 0) first = static_cast<int>(s);
            last = static_cast<int>(s);
            ++crossings;
        }
    return crossings < 2 ? 0 : (crossings - 1) * static_cast<double>(rate) / (last - first);
}

TEST_F(SoundChipTest, SquareRegistersDecodeIntoChannelFields) {
    struct Case {
        int address, value;
        int SquareWaveGenerator::*field;
        int expected;
    };
    // Duty is in eighths, length in frames as (64 - low six bits) / 4, so 0x3F truncates to 0, and
    // amplitude is twice the high nibble, so 0xA3 gives 20.
    const Case cases[] = {
        {0xFF11, 0x80, &SquareWaveGenerator::dutyCycle, 4},
        {0xFF11, 0x80, &SquareWaveGenerator::totalLength, 16},
        {0xFF11, 0x3F, &SquareWaveGenerator::dutyCycle, 1},
        {0xFF11, 0x7F, &SquareWaveGenerator::dutyCycle, 2},
        {0xFF11, 0xC0, &SquareWaveGenerator::dutyCycle, 6},
        {0xFF11, 0x3F, &SquareWaveGenerator::totalLength, 0},
        {0xFF12, 0xA3, &SquareWaveGenerator::amplitude, 20},
        {0xFF12, 0xA3, &SquareWaveGenerator::numStepsEnvelope, 3},
        {0xFF12, 0xA3, &SquareWaveGenerator::initialEnvelope, 10},
        {0xFF10, 0x11, &SquareWaveGenerator::timeSweep, 1},
        {0xFF10, 0x11, &SquareWaveGenerator::numSweep, 1},
        {0xFF10, 0x71, &SquareWaveGenerator::timeSweep, 4},
        {0xFF10, 0x01, &SquareWaveGenerator::timeSweep, 0},
    };
    for (const Case& c : cases) {
        SoundChip fresh;
        // Resets the chip alone; `registers` keeps the values of earlier cases.
        chip = fresh;
        Write(c.address, c.value);
        EXPECT_EQ(chip.channel1.*c.field, c.expected) << std::hex << c.address << " = " << c.value;
    }
    Write(0xFF10, 0x19);
    EXPECT_FALSE(chip.channel1.decreaseSweep) << "the sweep always rises";
    Write(0xFF17, 0x48);
    EXPECT_TRUE(chip.channel2.increaseEnvelope);
    EXPECT_EQ(chip.channel2.amplitude, 8);
}

TEST_F(SoundChipTest, TriggerReloadsLengthAndEnvelopeAndBitSixChoosesEndless) {
    Write(0xFF11, 0x80);  // length 16
    Write(0xFF12, 0xF0);
    Write(0xFF13, 0x00);
    // 0xC7 supplies the top three frequency bits, 7 * 256 = 1792, and its bit 6 keeps the length
    // limit. 0x87 below clears bit 6, and a negative length stands for endless.
    Write(0xFF14, 0xC7);
    EXPECT_EQ(chip.channel1.gbFrequency, 1792);
    EXPECT_EQ(chip.channel1.totalLength, 16);
    EXPECT_EQ(chip.channel1.amplitude, 30);
    Write(0xFF14, 0x87);
    EXPECT_LT(chip.channel1.totalLength, 0);
    Write(0xFF14, 0x80);
    EXPECT_LT(chip.channel1.totalLength, 0);
    Write(0xFF14, 0xC0);
    EXPECT_EQ(chip.channel1.totalLength, 16);
    EXPECT_EQ(chip.channel1.gbFrequency, 0);
    Write(0xFF18, 0x34);
    // The trigger bit is clear, yet the high frequency bits still take effect: 0x200 + 0x34.
    Write(0xFF19, 0x02);
    EXPECT_EQ(chip.channel2.gbFrequency, 0x234);
}

TEST_F(SoundChipTest, SquarePeriodFollowsTheFrequencyRegister) {
    struct Case {
        int f, expectedCycleLength;
    };
    // 44100 * 256 / F with F = 64 at f = 2048, else trunc(131072 / (2048 - f)).
    const Case cases[] = {{2048, 176400}, {1792, 22050}, {0, 176400}, {2047, 86}, {1024, 88200}, {1548, 43090}};
    // cycleLength counts samples in 256ths, so 22050 is about 86.13 samples. For f = 1548, 131072
    // / 500 truncates to 262, and 11289600 / 262 to 43090. f = 2048 needs its own value because
    // the divisor 2048 - f is 0.
    for (const Case& c : cases) {
        chip.channel1.SetFrequency(c.f);
        EXPECT_EQ(chip.channel1.cycleLength, c.expectedCycleLength) << "f = " << c.f;
    }
}

TEST_F(SoundChipTest, PowerUpToneFadesOutAfter45Frames) {
    // The length field 0x3F gives 0 frames, so the tone depends on 0xFF14 having bit 6 clear,
    // which makes it endless. The envelope starts at 30 and drops 2 every third frame: the
    // fifteenth drop reaches 0 at index 44.
    for (auto [address, value] : {std::pair{0xFF11, 0xBF}, {0xFF12, 0xF3}, {0xFF14, 0xBF}, {0xFF25, 0xF3}})
        Write(address, value);
    std::vector<int> amplitudes;
    for (int frame = 0; frame < 46; ++frame) {
        Frame(8);
        amplitudes.push_back(chip.channel1.amplitude);
    }
    EXPECT_EQ(amplitudes[0], 30);
    EXPECT_EQ(amplitudes[2], 28) << "a step every third frame";
    EXPECT_EQ(amplitudes[43], 2);
    EXPECT_EQ(amplitudes[44], 0);
    const auto frame = Frame();
    EXPECT_EQ(Frequency(frame, 0, 44100), 0) << "silent";
}

TEST_F(SoundChipTest, EnvelopeRisesOnlyFromAboveZeroAndStopsAbove15) {
    Write(0xFF12, 0x19);  // start 1, rising, every frame
    for (int i = 0; i < 20; ++i) Frame(1);
    EXPECT_EQ(chip.channel1.amplitude, 2);  // length 0: a silent channel takes no steps
    Write(0xFF11, 0x00);                    // length 16
    // From 2 the amplitude gains 2 a frame and reaches 16 after seven steps; now above 15, it
    // holds for the remaining frames.
    for (int i = 0; i < 16; ++i) Frame(1);
    EXPECT_EQ(chip.channel1.amplitude, 16);
    Write(0xFF12, 0x09);
    Write(0xFF11, 0x00);
    for (int i = 0; i < 8; ++i) Frame(1);
    EXPECT_EQ(chip.channel1.amplitude, 0) << "an envelope that starts at 0 never rises";
}

TEST_F(SoundChipTest, SweepRaisesByHalfEverySecondFrameAndStopsPastTheTopFrequency) {
    Write(0xFF10, 0x11);
    Write(0xFF12, 0xF0);
    Write(0xFF13, 0x00);
    Write(0xFF14, 0x81);  // f = 256, endless
    std::vector<int> f;
    for (int i = 0; i < 6; ++i) {
        Frame(4);
        f.push_back(chip.channel1.gbFrequency);
    }
    EXPECT_EQ(f, (std::vector<int>{256, 384, 384, 576, 576, 864}));
    // The next steps are 1296, 1944 and 2916, which is past 2047. There 2048 - f is negative,
    // hence the check that cycleLength stays positive. An endless length is negative, so 0 shows
    // that the sweep stopped the channel.
    for (int i = 0; i < 10; ++i) Frame(4);
    EXPECT_EQ(chip.channel1.totalLength, 0) << "the tone sweeps past 2047 and stops instead of a bad period";
    EXPECT_GT(chip.channel1.cycleLength, 0);
}

TEST_F(SoundChipTest, LengthCountsFramesThenTheChannelIsSilent) {
    Write(0xFF25, 0x01);  // channel 1 on the first byte only
    Write(0xFF11, 0xB0);  // length (64 - 48) / 4 = 4
    Write(0xFF12, 0xF0);
    Write(0xFF14, 0xC7);
    // f = 1792 gives 131072 / 256 = 512 Hz. A frame holds about eight periods, so a crossing off
    // by one sample shifts the result by less than 1 Hz, inside the tolerance.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Frequency(Frame(), 0, 44100), 512, 2) << "frame " << i;
    EXPECT_EQ(Frequency(Frame(), 0, 44100), 0);
}

TEST_F(SoundChipTest, StereoSidesFollowNr51) {
    Write(0xFF25, 0x01);
    Write(0xFF12, 0xF0);
    Write(0xFF14, 0x87);
    const auto frame = Frame();
    EXPECT_NEAR(Frequency(frame, 0, 44100), 512, 2);
    for (std::size_t s = 0; s < frame.size(); s += 2) ASSERT_EQ(frame[s + 1], 0) << "second byte stays silent";
    // The low four bits route channels 1 to 4 to the first byte, the high four to the second. 0x84
    // therefore gives `channel` 1 (first side) for channel 3, 2 (second side) for channel 4 and 0
    // (neither) for channel 1.
    Write(0xFF25, 0x84);
    EXPECT_EQ(chip.channel1.channel, 0);
    EXPECT_EQ(chip.channel3.channel, 1);
    EXPECT_EQ(chip.channel4.channel, 2);
}

TEST_F(SoundChipTest, WaveChannelStepsVolumeAndLength) {
    Write(0xFF30, 0xA5);
    EXPECT_EQ(chip.channel3.waveform[0], 10);
    EXPECT_EQ(chip.channel3.waveform[1], 5);
    // A shift of 5 leaves nothing of a four-bit sample, so it serves as mute.
    const std::pair<int, int> volumes[] = {{0x20, 0}, {0x40, 1}, {0x60, 2}, {0x00, 5}};
    for (auto [nr32, shift] : volumes) {
        Write(0xFF1C, nr32);
        EXPECT_EQ(chip.channel3.volumeShift, shift) << nr32;
    }
    Write(0xFF1A, 0x00);
    EXPECT_EQ(chip.channel3.volumeShift, 5) << "NR30 bit 7 clear mutes";
    Write(0xFF1C, 0x20);
    Write(0xFF1A, 0x80);
    EXPECT_EQ(chip.channel3.volumeShift, 0);
    Write(0xFF1B, 0xF8);  // length (256 - 248) / 4 = 2
    Write(0xFF1D, 0x00);
    Write(0xFF1E, 0xC4);  // f = 1024: 65536 / 1024 = 64 periods a second
    EXPECT_EQ(chip.channel3.totalLength, 2);
    EXPECT_EQ(chip.channel3.cycleLength, 176400);
    // On channel 1 a clear bit 6 makes the tone endless; here the length of 2 stays, so two frames
    // use it up and the third must be all zero.
    Write(0xFF1E, 0x84);
    EXPECT_EQ(chip.channel3.totalLength, 2) << "bit 6 is not used";
    Frame();
    Frame();
    const auto silent = Frame();
    for (std::int8_t v : silent) ASSERT_EQ(v, 0) << "the wave stops when its length runs out";
}

TEST_F(SoundChipTest, NoiseParametersAndPatternLengths) {
    Write(0xFF22, 0x00);
    EXPECT_EQ(chip.channel4.finalFreq, 524288);
    EXPECT_EQ(chip.channel4.polynomialSteps, 32767);
    EXPECT_EQ(chip.channel4.cycleLength, 0x7FFF00);
    Write(0xFF22, 0x3B);  // shift 3, short pattern, ratio 3
    // 524288 / 3 is 174762, shifted right by the register's 3 plus 1. cycleLength is the step
    // count in 256ths: 63 * 256 = 0x3F00. In the 0x00 case above, ratio 0 acts as one half, which
    // cancels the extra shift.
    EXPECT_EQ(chip.channel4.finalFreq, 174762 >> 4);
    EXPECT_EQ(chip.channel4.polynomialSteps, 63);
    EXPECT_EQ(chip.channel4.cycleLength, 0x3F00);
    EXPECT_LT(chip.channel4.cycleOffset, 1000);
    Write(0xFF20, 0x30);  // length 4
    Write(0xFF23, 0x80);
    EXPECT_EQ(chip.channel4.totalLength, 4);
    Write(0xFF23, 0x00);
    EXPECT_LT(chip.channel4.totalLength, 0);
    Write(0xFF21, 0xF0);
    const auto frame = Frame();
    int loud = 0;
    for (std::int8_t v : frame) loud += (v == 15 || v == -15);
    EXPECT_EQ(loud, static_cast<int>(frame.size())) << "noise plays at plus or minus half the amplitude";
}

TEST_F(SoundChipTest, OutputHandsOneFrameOfTheRequestedLength) {
    struct Sink final : IAudioOutput {
        int GetOutputSampleRate() override { return 44100; }
        int GetSamplesAvailable() override { return 100; }
        void Play(std::span<const std::uint8_t> data) override { sizes.push_back(data.size()); }
        std::vector<std::size_t> sizes;
    } sink;
    chip.OutputSound(sink);
    // 100 samples take two bytes each. Comparing the whole vector also fails if Play is called
    // twice.
    EXPECT_EQ(sink.sizes, std::vector<std::size_t>{200});
}

}  // namespace
}  // namespace emulator
