#pragma once
// The open list of a drop-down (internal to the UI): an ImGui window under (or above) it with one
// selectable row per option, scrolling when long.
#include "engine/ui/UiFrame.h"

class UiDropdownList {
public:
    /// Draws the list of the open drop-down `spot` of canvas `c`, whose ImGui area starts at
    /// `origin`; a chosen option sets the drop-down's value and closes it. Returns the list's draw list.
    static const struct ImDrawList* Draw(const UiDropdownSpot& spot, const UiCanvasFrame& c, Vector2 origin);
    /// True when a list was drawn last frame and the window point `screenPoint` lies on it.
    static bool Contains(const Vector2& screenPoint);
    /// The canvas of the list drawn last frame, or nullptr.
    static Canvas* canvas();
    /// Called when no list is drawn in a frame.
    static void Closed();
};
