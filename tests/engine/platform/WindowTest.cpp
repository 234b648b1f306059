// The real window under the display-less video driver the tests run with.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Window.h"

TEST(WindowModes, fullscreenTakesTheWholeDisplayAndComesBackToTheWindowedSize) {
    auto w = Window::Create({640, 400, false, false, "test"});
    if (!w) GTEST_SKIP() << "no video driver";
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    if (display.w == 640 && display.h == 400) GTEST_SKIP() << "the display is the window's size";
    w->SetFullscreen(true);
    EXPECT_TRUE(w->fullscreen());
    EXPECT_EQ(w->windowWidth(), display.w);
    EXPECT_EQ(w->windowHeight(), display.h);
    w->SetFullscreen(false);
    EXPECT_FALSE(w->fullscreen());
    EXPECT_EQ(w->windowWidth(), 640);
    EXPECT_EQ(w->windowHeight(), 400);
    w->SetFullscreen(true);  // and again, as a second F11 press would after the first pair
    EXPECT_EQ(w->windowWidth(), display.w);
}
