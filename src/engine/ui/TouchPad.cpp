/*
 * Feeds the finger's movement, not its position, into two axes. Each drag event replaces the
 * previous output, and press, release and disabling reset it to zero.
 */
#include "engine/ui/TouchPad.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

void TouchPad::Fields(FieldVisitor& f) {
    f("horizontalAxis", horizontalAxis)("verticalAxis", verticalAxis)("sensitivity", sensitivity)("pixelScale",
                                                                                                  pixelScale);
}

void TouchPad::OnDisable() { Feed({0, 0}); }

bool TouchPad::OnPointerDown(const PointerEvent&) {
    Feed({0, 0});
    return true;
}

void TouchPad::OnPointerDrag(const PointerEvent& e) {
    // Canvas units, so that a swipe across the screen turns as far on every resolution.
    const float scale = e.canvas ? e.canvas->scaleFactor() : 1;
    // At a scaleFactor of 2 and the default factors, a delta of 40 feeds 40 / 2 * 0.1 * 1 = 2; the
    // result is not limited to -1..1.
    Feed(e.delta / scale * pixelScale * sensitivity);
}

void TouchPad::OnPointerUp(const PointerEvent&, bool) { Feed({0, 0}); }

void TouchPad::Feed(const Vector2& v) {
    output_ = v;
    if (!horizontalAxis.empty()) Input::SetAxis(InputSource::Touch, horizontalAxis, v.x);
    if (!verticalAxis.empty()) Input::SetAxis(InputSource::Touch, verticalAxis, v.y);
}

OUTSKIRTS_REGISTER_COMPONENT(TouchPad);
