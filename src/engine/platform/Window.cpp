#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Cursor.h"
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

    void Present() override { SDL_GL_SwapWindow(window_); }

    int width() const override { return DrawableSize().first; }
    int height() const override { return DrawableSize().second; }
    int windowWidth() const override { return WindowSize().first; }
    int windowHeight() const override { return WindowSize().second; }

    void SetSize(int w, int h) override {
        if (!fullscreen()) SDL_SetWindowSize(window_, std::max(w, 1), std::max(h, 1));
    }
    // Borderless and the size of its display, done by hand: the window manager's fullscreen state
    // is a request that a screen without one (Xvfb, kiosks) never carries out, while SDL already
    // reports the display's size, so the game would draw for a size the window does not have.
    void SetFullscreen(bool on) override {
        if (on == fullscreen_) return;
        if (on) {
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            SDL_Rect display{};
            if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) {
                Log::Warning("Cannot switch to fullscreen: {}", SDL_GetError());
                return;
            }
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
            SDL_RaiseWindow(window_);
        } else {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
        fullscreen_ = on;
        Log::Info("{} ({} x {})", on ? "Fullscreen" : "Windowed", windowWidth(), windowHeight());
    }
    bool fullscreen() const override { return fullscreen_; }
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
    bool fullscreen_ = false;
    SDL_Rect windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720};  // where it goes back to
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
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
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
    auto window = std::make_unique<SdlWindow>(w, gl, o.vsync);
    if (o.fullscreen) window->SetFullscreen(true);  // from the chosen size, so F11 comes back to it
    return window;
}
