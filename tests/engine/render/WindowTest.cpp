// The game window's event pump and modes, on a real (offscreen) SDL window.
#include <SDL.h>

#include "RenderFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/Cursor.h"
#include "engine/render/Renderer.h"

class GameWindow : public RenderFixture {
protected:
    Window& window() { return *Window::Main(); }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // The event is zeroed first, so key.repeat is 0 and the press counts as a fresh one unless a
    // test sets that field.
    static SDL_Event Key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    }
};

TEST_F(GameWindow, closingTheWindowEndsTheEventPump) {
    // Polled once before the quit is queued, to show that the pump was still running and that the
    // quit event ends it.
    ASSERT_TRUE(window().PollEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window().PollEvents());
}

TEST_F(GameWindow, f11TogglesFullscreenAndHeldRepeatsDoNot) {
    const bool before = window().fullscreen();
    Push(Key(SDLK_F11));
    window().PollEvents();
    EXPECT_NE(window().fullscreen(), before);
    // Fullscreen is already flipped at this point. If a held key's repeat toggled too, the window
    // would be back in its starting mode and the check below would fail.
    SDL_Event repeat = Key(SDLK_F11);
    repeat.key.repeat = 1;
    Push(repeat);
    window().PollEvents();
    EXPECT_NE(window().fullscreen(), before);
    Push(Key(SDLK_F11));
    window().PollEvents();
    EXPECT_EQ(window().fullscreen(), before);
}

TEST_F(GameWindow, theFramePictureFollowsTheWindowSize) {
    LoadText(
        R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "clearFlags": 2, "backgroundColor": "#FF0000"}]}]})");
    window().SetSize(96, 40);
    window().PollEvents();
    EXPECT_EQ(window().width(), 96);
    auto picture = Frame();
    EXPECT_EQ(picture->width(), 96);
    EXPECT_EQ(picture->height(), 40);
    // Pixels count from 0, so (95, 39) is the far corner of a 96 × 40 picture; red there shows
    // that the camera's clear reached the full new size.
    EXPECT_EQ(Rgb::Of(picture->GetPixel(95, 39)).r, 255);
}

TEST_F(GameWindow, vsyncAndCursorSettingsReadBack) {
    window().SetVsync(false);
    EXPECT_FALSE(window().vsync());
    window().SetVsync(true);
    EXPECT_TRUE(window().vsync());
    Cursor::SetLocked(true);
    EXPECT_TRUE(Cursor::locked());
    Cursor::SetLocked(false);
    EXPECT_FALSE(Cursor::locked());
}
