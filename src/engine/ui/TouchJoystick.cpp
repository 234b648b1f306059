/*
 * Turns the finger's position into an offset inside the unit circle. Press and drag go through
 * SetFromPointer, release and disabling feed zero, and Feed sets value, handle and axes together
 * so that they agree.
 */
#include "engine/ui/TouchJoystick.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"

void TouchJoystick::Fields(FieldVisitor& f) {
    f("horizontalAxis", horizontalAxis)("verticalAxis", verticalAxis)("movementRange", movementRange)("handle", handle);
}

void TouchJoystick::OnDisable() { Feed({0, 0}); }

bool TouchJoystick::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e);
    return true;
}

void TouchJoystick::OnPointerDrag(const PointerEvent& e) { SetFromPointer(e); }

void TouchJoystick::OnPointerUp(const PointerEvent&, bool) { Feed({0, 0}); }

void TouchJoystick::SetFromPointer(const PointerEvent& e) {
    const RectTransform* area = GetComponent<RectTransform>();
    if (!area || movementRange <= 0) return;
    Vector2 offset = area->ScreenToLocal(e.position) - area->rect().center();
    const float length = glm::length(offset);
    // Shortens the offset but keeps its direction: with a range of 50, (60, 80) has length 100,
    // becomes (30, 40) and feeds (0.6, 0.8).
    if (length > movementRange) offset *= movementRange / length;
    Feed(offset / movementRange);
}

void TouchJoystick::Feed(const Vector2& v) {
    value_ = v;
    if (RectTransform* h = handle.get()) h->anchoredPosition = v * movementRange;
    // An empty axis name leaves that direction unfed.
    if (!horizontalAxis.empty()) Input::SetAxis(InputSource::Touch, horizontalAxis, v.x);
    if (!verticalAxis.empty()) Input::SetAxis(InputSource::Touch, verticalAxis, v.y);
}

OUTSKIRTS_REGISTER_COMPONENT(TouchJoystick);
