#pragma once
// Scene tests that draw: the app with a real (offscreen) window and GL context, a small frame,
// and helpers to read the finished picture.
#include "engine/render/Texture.h"
#include "support/SceneFixture.h"

class RenderFixture : public SceneFixture {
protected:
    static constexpr int kSize = 64;
    /// Opens a kSize × kSize window; the test is skipped (saying why) when no GL context can be made.
    void SetUp() override;
    /// Runs one frame and returns its picture.
    std::shared_ptr<Texture> Frame();
    /// The pixel at the centre of the last frame's picture.
    Color CentrePixel();
};

/// Colour channels as 0..255 integers for readable comparisons.
struct Rgb {
    int r, g, b;
    static Rgb Of(const Color& c);
};
