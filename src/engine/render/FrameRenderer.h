#pragma once
// Internal to render/: the GL renderer behind the Renderer facade — the frame picture, the
// programs, and the passes of one camera (shadow map, clear, sky, opaque batches, billboards,
// transparent objects, particles, lines).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderStats.h"

class Camera;
class MeshRenderer;
class RenderTexture;
class Scene;
class Texture;
class Window;

class FrameRenderer {
public:
    static bool Init(Window* window);
    static void Shutdown();
    static void RenderFrame(Scene& scene);
    static void RenderCamera(Camera& camera);
    /// The picture is finished: the next RenderFrame shows it in the window.
    static void EndFrame();

    /// Size of the frame picture (the window's drawable; the app's size headless).
    static int ScreenWidth();
    static int ScreenHeight();
    /// Number of frames rendered so far.
    static long frameNumber();
    /// GL framebuffer name of the frame picture (0 without GL).
    static unsigned screenFramebuffer();
    /// The finished frame's pixels; nullptr without GL.
    static std::shared_ptr<Texture> Capture();
    static void SetSamples(int samples);
    static int samples();
    static void SetHdr(bool on);
    static bool hdr();
    static void SetRenderScale(float x, float y);
    static Vector2 renderScale();
    static void SetDynamicResolution(bool on);
    static bool dynamicResolution();
    static void ObserveFrameTime(float frameMs);
    static float dynamicResolutionScale();
    static RenderStats& stats();

    // Reach into the components this renderer is a friend of.
    static unsigned TargetFramebuffer(RenderTexture& rt);
    static void MarkVisible(MeshRenderer& r);
};
