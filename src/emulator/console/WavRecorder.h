#pragma once
// An audio output that keeps every frame of console sound, to be written as a wave file
// (16-bit stereo PCM) at the end of a run: the tool's way to let sound be checked by ear or by
// a measurement, without the game.
#include <cstdint>
#include <string>
#include <vector>

#include "emulator/IAudioOutput.h"

namespace emulator {

class WavRecorder final : public IAudioOutput {
public:
    /// Frames of `samplesPerFrame` stereo pairs at `sampleRate` (the game's 735 at 44,100 by default).
    explicit WavRecorder(int sampleRate = 44100, int samplesPerFrame = 735)
        : sampleRate_(sampleRate), samplesPerFrame_(samplesPerFrame) {}

    int GetOutputSampleRate() override { return sampleRate_; }
    int GetSamplesAvailable() override { return samplesPerFrame_; }
    void Play(std::span<const std::uint8_t> data) override { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

    /// The wave file of everything played so far.
    std::vector<std::uint8_t> Encode() const;
    /// Writes Encode() to `path`; false when it cannot.
    bool Write(const std::string& path) const;

private:
    int sampleRate_;
    int samplesPerFrame_;
    std::vector<std::uint8_t> bytes_;  // interleaved signed 8-bit pairs
};

}  // namespace emulator
