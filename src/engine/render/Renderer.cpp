/*
 * Forwards the public rendering calls to FrameRenderer and keeps two things of its own: the path
 * of a requested screenshot and the vsync choice. A request only stores its path; the file is
 * written by EndFrame, once the frame picture is finished.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Texture.h"

namespace {
std::string gPendingScreenshot;
bool gVsync = true;
}  // namespace

void Renderer::Init(Window* window) {
    if (window) FrameRenderer::Init(window);
}

void Renderer::Shutdown() { FrameRenderer::Shutdown(); }

bool Renderer::HasContext() { return GlDevice::ready(); }

void Renderer::RenderFrame(Scene& scene) { FrameRenderer::RenderFrame(scene); }

void Renderer::EndFrame() {
    FrameRenderer::EndFrame();
    // Checked after FrameRenderer::EndFrame, so the capture gets the frame that was just
    // completed, user interface included.
    if (gPendingScreenshot.empty() || !HasContext()) return;
    WriteScreenshot(gPendingScreenshot);
    // Cleared even when writing failed, so a bad path is tried once and not again every frame.
    gPendingScreenshot.clear();
}

void Renderer::RenderCamera(Camera& camera) { FrameRenderer::RenderCamera(camera); }

void Renderer::RequestScreenshot(const std::string& path) {
    if (!HasContext()) {
        Log::Warning("No picture to save as {}: running without a window", path);
        return;
    }
    // There is one slot: a second request before the frame ends replaces the first.
    gPendingScreenshot = path;
}

std::shared_ptr<Texture> Renderer::CaptureScreenshot() { return FrameRenderer::Capture(); }

bool Renderer::WriteScreenshot(const std::string& path) {
    auto picture = CaptureScreenshot();
    if (!picture) {
        Log::Warning("No picture to save as {}: running without a window", path);
        return false;
    }
    // The success message below appears only once the file is written.
    if (!picture->WritePNG(path)) return false;
    Log::Info("Screenshot saved to {}", path);
    return true;
}

const RenderStats& Renderer::Stats() { return FrameRenderer::stats(); }
void Renderer::SetAntiAliasing(int samples) { FrameRenderer::SetSamples(samples); }
int Renderer::antiAliasing() { return FrameRenderer::samples(); }
void Renderer::SetHdr(bool on) { FrameRenderer::SetHdr(on); }
bool Renderer::hdr() { return FrameRenderer::hdr(); }
void Renderer::SetRenderScale(float x, float y) { FrameRenderer::SetRenderScale(x, y); }
Vector2 Renderer::renderScale() { return FrameRenderer::renderScale(); }
int Renderer::ScreenWidth() { return FrameRenderer::ScreenWidth(); }
int Renderer::ScreenHeight() { return FrameRenderer::ScreenHeight(); }
void Renderer::SetDynamicResolution(bool on) { FrameRenderer::SetDynamicResolution(on); }
bool Renderer::dynamicResolution() { return FrameRenderer::dynamicResolution(); }
float Renderer::dynamicResolutionScale() { return FrameRenderer::dynamicResolutionScale(); }
void Renderer::ObserveFrameTime(float frameMs) { FrameRenderer::ObserveFrameTime(frameMs); }

void Renderer::SetVsync(bool on) {
    // Remembered even without a window, so vsync() can still answer: after SetVsync(false)
    // headless it returns false.
    gVsync = on;
    if (Window* w = Window::Main()) w->SetVsync(on);
}

bool Renderer::vsync() {
    // An existing window's own state takes precedence over the remembered value.
    if (Window* w = Window::Main()) return w->vsync();
    return gVsync;
}
