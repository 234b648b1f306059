/*
 * Turns presses into a virtual button; Feed keeps pressed_ and Input in step.
 */
#include "engine/ui/TouchButton.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"

void TouchButton::OnDisable() {
    // A button disabled while held lets go here instead of waiting for a release.
    if (pressed_) Feed(false);
}

bool TouchButton::OnPointerDown(const PointerEvent&) {
    Feed(true);
    return true;
}

void TouchButton::OnPointerUp(const PointerEvent&, bool) { Feed(false); }

void TouchButton::Feed(bool held) {
    pressed_ = held;
    Input::SetButton(InputSource::Touch, buttonName, held);
}

OUTSKIRTS_REGISTER_COMPONENT(TouchButton);
