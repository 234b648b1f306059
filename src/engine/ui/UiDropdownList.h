#pragma once
// The open list of a drop-down (internal to the UI): an ImGui window under (or above) it with one
// selectable row per option, scrolling when long.
#include "engine/ui/UiFrame.h"

class UiDropdownList {
public:
    /// Draws the list of the open drop-down `spot` on a screen `canvasHeight` pixels tall; a chosen
    /// option sets the drop-down's value and closes it.
    static void Draw(const UiDropdownSpot& spot, float canvasHeight);
    /// True when a list was drawn last frame and `screenPoint` lies on it.
    static bool Contains(const Vector2& screenPoint);
    /// Called when no list is drawn in a frame.
    static void Closed();
};
