#pragma once
// The console picture as a texture: 160 x 144, sampled point by point so that the pixels stay
// sharp on the monitor, uploaded once per shown frame.
#include <memory>
#include <vector>

#include "emulator/IVideoOutput.h"

class Texture;
struct Color32;

class DefaultVideoOutput final : public emulator::IVideoOutput {
public:
    DefaultVideoOutput();
    ~DefaultVideoOutput() override;

    void SetSize(int width, int height) override;
    /// Copies the picture into the texture (flipped: the texture's row 0 is the bottom) and uploads it.
    void SetPixels(std::span<const std::uint32_t> colors) override;

    /// The texture that shows the picture.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
    std::vector<Color32> pixels_;
    int width_ = 0;
    int height_ = 0;
};
