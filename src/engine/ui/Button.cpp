#include "engine/ui/Button.h"

#include "engine/data/ComponentRegistry.h"

void Button::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("onClick", onClick.calls);
}

void Button::Awake() { PersistentCall::Check(onClick.calls, *this, "onClick"); }

void Button::OnPointerUp(const PointerEvent& e, bool click) {
    Selectable::OnPointerUp(e, click);
    if (click) Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

OUTSKIRTS_REGISTER_COMPONENT(Button);
