/*
 * Turns the console's picture into a texture. SetSize must come first, because it allocates the
 * pixel buffer whose size SetPixels checks; each accepted picture is converted there and uploaded.
 */
#include "emulator/host/DefaultVideoOutput.h"

#include "engine/render/Texture.h"

DefaultVideoOutput::DefaultVideoOutput() : texture_(std::make_shared<Texture>(2, 2, TextureFormat::RGBA32, false)) {
    texture_->name = "Console screen";
    texture_->filterMode = FilterMode::Point;
    texture_->wrapMode = TextureWrapMode::Clamp;
}

// Defined here, where Texture and Color32 are complete types.
DefaultVideoOutput::~DefaultVideoOutput() = default;

void DefaultVideoOutput::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    texture_->Resize(width, height);
    texture_->Apply();
    pixels_.assign(static_cast<std::size_t>(width * height), Color32{0, 0, 0, 255});
}

void DefaultVideoOutput::SetPixels(std::span<const std::uint32_t> colors) {
    // A picture of another size is ignored: at 160 x 144 exactly 23,040 colors are expected.
    if (colors.size() != pixels_.size()) return;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = colors.data() + static_cast<std::size_t>(y) * width_;
        // With a height of 144, source row 0 lands in row 143.
        Color32* out = pixels_.data() + static_cast<std::size_t>(height_ - 1 - y) * width_;
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t argb = row[x];
            // The source is packed as ARGB: 0xFF102030 becomes red 0x10, green 0x20, blue 0x30,
            // alpha 0xFF.
            out[x] = Color32{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                             static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
        }
    }
    texture_->SetPixels32(pixels_);
    texture_->Apply();
}
