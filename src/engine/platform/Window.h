#pragma once
// The game window (SDL2) with its OpenGL context: size, fullscreen, vertical sync, cursor lock,
// and the event pump that feeds input devices and the user interface.
#include <memory>
#include <string>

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
    virtual ~Window() = default;
    /// Handles pending events (input devices, UI, F11, resizes); false once the user closed the window.
    virtual bool PollEvents() = 0;
    /// Shows the rendered frame.
    virtual void Present() = 0;
    /// Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};
