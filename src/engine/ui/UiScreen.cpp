/*
 * Keeps the size last set for layout; while either side is zero or less, the app's size or
 * 1280x720 stands in.
 */
#include "engine/ui/UiScreen.h"

#include "engine/platform/App.h"

namespace {
Vector2 gSize{0, 0};
}

Vector2 UiScreen::size() {
    if (gSize.x > 0 && gSize.y > 0) return gSize;
    if (const App* app = App::Current()) return {static_cast<float>(app->width()), static_cast<float>(app->height())};
    return {1280, 720};
}

void UiScreen::Set(int width, int height) { gSize = {static_cast<float>(width), static_cast<float>(height)}; }
