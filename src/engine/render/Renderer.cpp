#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Texture.h"

namespace {
std::string gPendingScreenshot;
}

void Renderer::Init(Window* window) {
    if (window) FrameRenderer::Init(window);
}

void Renderer::Shutdown() { FrameRenderer::Shutdown(); }

bool Renderer::HasContext() { return GlDevice::ready(); }

void Renderer::RenderFrame(Scene& scene) { FrameRenderer::RenderFrame(scene); }

void Renderer::EndFrame() {
    FrameRenderer::EndFrame();
    if (gPendingScreenshot.empty() || !HasContext()) return;
    WriteScreenshot(gPendingScreenshot);
    gPendingScreenshot.clear();
}

void Renderer::RenderCamera(Camera& camera) { FrameRenderer::RenderCamera(camera); }

void Renderer::RequestScreenshot(const std::string& path) {
    if (!HasContext()) {
        Log::Warning("No picture to save as {}: running without a window", path);
        return;
    }
    gPendingScreenshot = path;
}

std::shared_ptr<Texture> Renderer::CaptureScreenshot() { return FrameRenderer::Capture(); }

bool Renderer::WriteScreenshot(const std::string& path) {
    auto picture = CaptureScreenshot();
    if (!picture) {
        Log::Warning("No picture to save as {}: running without a window", path);
        return false;
    }
    if (!picture->WritePNG(path)) return false;
    Log::Info("Screenshot saved to {}", path);
    return true;
}

const RenderStats& Renderer::Stats() { return FrameRenderer::stats(); }
void Renderer::SetAntiAliasing(int samples) { FrameRenderer::SetSamples(samples); }
int Renderer::antiAliasing() { return FrameRenderer::samples(); }
