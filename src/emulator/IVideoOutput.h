#pragma once
// Where the console picture goes: the host's texture, a PNG writer, a test's buffer.
#include <cstdint>
#include <span>

namespace emulator {

class IVideoOutput {
public:
    virtual ~IVideoOutput() = default;

    /// Called once by the Emulator constructor with the picture size (160 x 144).
    virtual void SetSize(int width, int height) = 0;
    /// Called after every shown frame with width x height ARGB words, row by row from the top.
    virtual void SetPixels(std::span<const std::uint32_t> colors) = 0;
};

}  // namespace emulator
