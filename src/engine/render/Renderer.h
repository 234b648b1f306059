#pragma once
// Draws a scene's cameras and user interface into the current window.
#include <string>

class Scene;
class Window;

class Renderer {
public:
    /// Prepares GL state for `window`. Without a window every render call is a no-op.
    static void Init(Window* window);
    /// Renders every enabled camera of `scene` by depth, then the user interface.
    static void RenderFrame(Scene& scene);
    /// Writes the next rendered frame to a PNG file.
    static void RequestScreenshot(const std::string& path);
    static void Shutdown();
};
