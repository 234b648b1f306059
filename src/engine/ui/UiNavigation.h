#pragma once
// Keyboard and gamepad use of the widgets (internal to the UI): one focused widget per frame,
// moved by "NavigateUp/Down/Left/Right" (arrows, d-pad) to the nearest widget that way, used
// with "Submit" (Return, A). The mouse moves the focus too, so there is one highlight. Only
// widgets a click could reach take the focus, so a dialog on top keeps it to itself; while the
// cursor is locked for mouse look nothing is focused.
#include "engine/ui/UiFrame.h"

class UiNavigation {
public:
    /// Follows this frame's navigation buttons over `frame`; `hovered` is what the mouse is over.
    /// Returns true when a widget was used (the layout may have changed).
    bool Update(const UiFrame& frame, Component* hovered);
    /// The focused widget, or nullptr.
    Selectable* focused() const { return focused_.get(); }
    /// Where the focused widget sits: its canvas and its rect in canvas pixels.
    const UiSelectableSpot* focusedSpot(const UiFrame& frame, const Canvas** canvas) const;
    void Clear();

private:
    void Focus(Selectable* s);
    Ref<Selectable> focused_;
    Ref<Component> lastHovered_;
};
