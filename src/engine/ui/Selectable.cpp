/*
 * Derives a widget's state from three flags, hovered, focused and pressed, each time it is asked.
 * Pointer calls and the UI's setters only change the flags; the colour follows at the next
 * ApplyTint. A subclass that overrides the pointer methods has to call these versions to keep the
 * pressed flag right.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/UiKinds.h"

void Selectable::Fields(FieldVisitor& f) {
    f("interactable", interactable)("targetGraphic", targetGraphic)("colors", colors);
}

void Selectable::OnDisable() {
    // Cleared so that the widget does not come back highlighted or pressed when it is enabled
    // again.
    hovered_ = focused_ = pressed_ = false;
    ApplyTint();
}

Selectable::State Selectable::state() const {
    // The order sets the precedence: a widget that is both held and hovered shows as Pressed.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_ || focused_) return State::Highlighted;
    return State::Normal;
}

bool Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    return true;
}

void Selectable::OnPointerUp(const PointerEvent&, bool) { pressed_ = false; }

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic ? targetGraphic.get() : UiKinds::First<Graphic>(gameObject(), kUiGraphic);
    if (!g) return;
    switch (state()) {
        case State::Normal:
            g->setTint(colors.normalColor);
            break;
        case State::Highlighted:
            g->setTint(colors.highlightedColor);
            break;
        case State::Pressed:
            g->setTint(colors.pressedColor);
            break;
        case State::Disabled:
            g->setTint(colors.disabledColor);
            break;
    }
}
