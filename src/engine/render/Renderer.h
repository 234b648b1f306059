#pragma once
// Draws a scene's cameras into the window (or their render targets). Without a GL context
// (--headless, most tests) every call is a no-op and components only keep their fields.
//
//   lifetime      Init / Shutdown, HasContext
//   frames        RenderFrame (shows the last picture, draws every enabled camera by depth),
//                 EndFrame (the picture is finished), RenderCamera (one camera now)
//   screenshots   RequestScreenshot (PNG of the next frame), CaptureScreenshot (the last frame),
//                 WriteScreenshot (the last frame to a PNG now)
//   statistics    Stats
//   options       SetAntiAliasing (MSAA samples), SetHdr (floating-point picture, tone-mapped),
//                 SetRenderScale (the cameras' picture size as a share of the window's, scaled up),
//                 SetDynamicResolution (lower that size while frames run long), SetVsync
//   quality       QualitySettings.h: the quality levels (shadows, trees, texture filtering)
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderStats.h"

class Scene;
class Window;
class Camera;
class Texture;

class Renderer {
public:
    /// Prepares GL state for `window`. Without a window every render call is a no-op.
    static void Init(Window* window);
    /// Frees every GPU resource; textures and meshes keep their data and upload again on a new Init.
    static void Shutdown();
    /// True while a GL context is ready.
    static bool HasContext();

    /// Renders every enabled camera of `scene` by depth into the frame picture, which stays bound
    /// for the user interface drawn after it. The last finished picture goes to the window on the
    /// way, once the first screen camera has its shadow map: showing waits for the rasteriser,
    /// which meanwhile finishes that picture.
    static void RenderFrame(Scene& scene);
    /// Finishes the frame picture (the next RenderFrame shows it) and writes a requested screenshot.
    static void EndFrame();
    /// Draws one camera now into its target (the frame picture when it has none).
    static void RenderCamera(Camera& camera);

    /// Writes the next finished frame (user interface included) to a PNG file.
    static void RequestScreenshot(const std::string& path);
    /// The last finished frame as a new texture (row 0 at the bottom); nullptr without GL.
    static std::shared_ptr<Texture> CaptureScreenshot();
    /// Writes the last finished frame to a PNG file now; false (logged) without GL or on failure.
    static bool WriteScreenshot(const std::string& path);

    /// Counts of the last rendered frame.
    static const RenderStats& Stats();
    /// Multisampling of the frame picture: 0 (off), 2, 4 or 8 samples.
    static void SetAntiAliasing(int samples);
    static int antiAliasing();
    /// High dynamic range: the cameras draw into a floating-point picture that is tone-mapped
    /// into the frame, so bright lights keep their colour and can bloom.
    static void SetHdr(bool on);
    static bool hdr();
    /// The screen cameras draw at this share of the window's width and height (0.1..1), and the
    /// picture is scaled up to the window; 1 × 1 draws at the window's size.
    static void SetRenderScale(float x, float y);
    static Vector2 renderScale();
    /// Size of the frame picture: the window's drawable, or the app's size headless.
    static int ScreenWidth();
    static int ScreenHeight();
    /// Lets cameras with allowDynamicResolution draw smaller (down to half) while frames run long.
    static void SetDynamicResolution(bool on);
    static bool dynamicResolution();
    /// The share of the render resolution drawn now (1 when dynamic resolution is off).
    static float dynamicResolutionScale();
    /// Feeds a frame time (ms) to dynamic resolution as a frame of that length would.
    static void ObserveFrameTime(float frameMs);
    /// One buffer swap per display refresh (true) or as fast as possible; remembered headless.
    static void SetVsync(bool on);
    static bool vsync();
};
