#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Cursor.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace {

Window* gMain = nullptr;

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* w, SDL_GLContext gl, bool vsync) : window_(w), gl_(gl) {
        gMain = this;
        SetVsync(vsync);
        Cursor::Apply();
    }
    ~SdlWindow() override {
        if (gMain == this) gMain = nullptr;
        SDL_GL_DeleteContext(gl_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool PollEvents() override {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) open = false;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen());
            // A text field that has focus keeps typed keys away from the game's buttons; key
            // releases always pass so that no button stays held.
            const bool typing = UiSystem::HandleEvent(e) && (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT);
            if (!typing) InputDevices::HandleEvent(e);
        }
        return open;
    }

    void Present() override {
        Renderer::EndFrame();
        SDL_GL_SwapWindow(window_);
    }

    int width() const override { return DrawableSize().first; }
    int height() const override { return DrawableSize().second; }
    int windowWidth() const override { return WindowSize().first; }
    int windowHeight() const override { return WindowSize().second; }

    void SetSize(int w, int h) override {
        if (!fullscreen()) SDL_SetWindowSize(window_, std::max(w, 1), std::max(h, 1));
    }
    void SetFullscreen(bool on) override {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Log::Warning("Cannot switch fullscreen: {}", SDL_GetError());
    }
    bool fullscreen() const override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
    void SetVsync(bool on) override {
        vsync_ = on;
        // Adaptive sync first (late frames tear instead of halving the rate), then plain sync.
        if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
        SDL_GL_SetSwapInterval(on ? 1 : 0);
    }
    bool vsync() const override { return vsync_; }
    void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }
    SDL_Window* sdlWindow() const override { return window_; }
    void* glContext() const override { return gl_; }

private:
    std::pair<int, int> DrawableSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return {w, h};
    }
    std::pair<int, int> WindowSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {w, h};
    }
    SDL_Window* window_;
    SDL_GLContext gl_;
    bool vsync_ = true;
};

void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (std::getenv("OUTSKIRTS_GL_DEBUG")) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
}

}  // namespace

Window* Window::Main() { return gMain; }

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
    // High-DPI screens give a drawable larger than the window; SDL must be told before it opens.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning("No display ({}); running headless", SDL_GetError());
        return nullptr;
    }
    RequestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(o.width, 1), std::max(o.height, 1), flags);
    if (!w) {
        Log::Warning("Cannot open a window ({}); running headless", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(w);
    if (!gl) {
        Log::Warning("Cannot make an OpenGL 3.3 core context ({}); running headless", SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlWindow>(w, gl, o.vsync);
}
