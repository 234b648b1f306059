#include "RenderFixture.h"

#include <cstdlib>

#include "engine/render/Renderer.h"

void RenderFixture::SetUp() {
    // Without a display, draw through SDL's offscreen driver (Mesa's software GL).
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    dataDir_ = MakeTempDir("outskirts-render-test");
    Log::SetEcho(std::getenv("OUTSKIRTS_TEST_LOG") != nullptr);
    AppOptions o;
    o.dataDir = dataDir_;
    o.fixedFrameTime = 1.0f / 60;
    o.seed = 1;
    o.width = kSize;
    o.height = kSize;
    LogCapture log;
    app_ = std::make_unique<App>(o);
    Log::DeliverPending();
    // A shader that does not build is our fault, not the machine's: it fails every drawing test.
    for (const LogCapture::Line& line : log.Lines())
        if (line.level == LogLevel::Error && line.text.starts_with("Shader ")) FAIL() << line.text;
    if (!Renderer::HasContext()) GTEST_SKIP() << "no GL context could be made (no display and no offscreen GL driver)";
}

std::shared_ptr<Texture> RenderFixture::Frame() {
    RunFrames(1);
    return Renderer::CaptureScreenshot();
}

Color RenderFixture::CentrePixel() { return Frame()->GetPixel(kSize / 2, kSize / 2); }

Rgb Rgb::Of(const Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}
