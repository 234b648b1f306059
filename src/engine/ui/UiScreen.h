#pragma once
// The window size the UI lays out for (internal to the UI): set by every UiSystem::Frame, and
// the app's size before the first one.
#include "engine/core/Math.h"

class UiScreen {
public:
    /// The window's drawable size in pixels.
    static Vector2 size();
    static void Set(int width, int height);
};
