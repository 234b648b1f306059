#pragma once
// A video output that keeps what the emulator hands it.
#include <vector>

#include "emulator/IVideoOutput.h"

namespace emulator::testing {

class RecordingVideo final : public IVideoOutput {
public:
    void SetSize(int w, int h) override { width = w, height = h; }
    void SetPixels(std::span<const std::uint32_t> colors) override {
        pixels.assign(colors.begin(), colors.end());
        ++frames;
    }

    int width = 0, height = 0, frames = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace emulator::testing
