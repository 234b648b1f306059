#pragma once
// Where the console sound goes: interleaved stereo pairs of signed 8-bit samples, one chunk per frame.
#include <cstdint>
#include <span>

namespace emulator {

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    /// The output's sample rate in samples per second.
    virtual int GetOutputSampleRate() = 0;
    /// Sample frames (stereo pairs) wanted per emulated frame.
    virtual int GetSamplesAvailable() = 0;
    /// Takes one frame of sound: 2 x GetSamplesAvailable() bytes.
    virtual void Play(std::span<const std::uint8_t> data) = 0;
};

}  // namespace emulator
