#pragma once
// The game window (SDL2) with its OpenGL 3.3 core context: size, fullscreen (F11 toggles),
// vertical sync, high-DPI drawable size, and the event pump that feeds the input devices and
// the user interface. Under SDL_VIDEODRIVER=offscreen it renders without any display.
//
//   opening      Create (nullptr, logged, when no display or GL context is available), Main
//   frame        PollEvents / Present
//   size         width / height (drawable pixels), windowWidth / windowHeight (screen points), SetSize
//   modes        SetFullscreen / fullscreen, SetVsync / vsync, SetTitle
//   backend      sdlWindow / glContext (for the UI backend)
#include <memory>
#include <string>

struct SDL_Window;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Outskirts";
};

class Window {
public:
    /// Opens the window; returns nullptr (and logs why) when no display or GL context is available.
    static std::unique_ptr<Window> Create(const WindowOptions& o);
    /// The open window, or nullptr.
    static Window* Main();
    virtual ~Window() = default;
    /// Handles pending events (input devices, UI, F11, resizes); false once the user closed the window.
    virtual bool PollEvents() = 0;
    /// Shows what was drawn into the window's back buffer (the renderer calls it).
    virtual void Present() = 0;
    /// Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Window size in screen points (smaller than the drawable on high-DPI screens).
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;
    /// New window size in screen points (ignored while fullscreen).
    virtual void SetSize(int width, int height) = 0;
    /// Desktop-sized borderless fullscreen on, or back to the window.
    virtual void SetFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    /// One buffer swap per display refresh (true) or as fast as possible.
    virtual void SetVsync(bool on) = 0;
    virtual bool vsync() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual SDL_Window* sdlWindow() const = 0;
    /// The SDL_GLContext.
    virtual void* glContext() const = 0;
};
