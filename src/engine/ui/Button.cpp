/*
 * Turns a finished click, a call from code or a scene-wired event into onClick, with Press as the
 * shared gate that checks interactability.
 */
#include "engine/ui/Button.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/MethodRegistry.h"

void Button::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("onClick", onClick.calls);
}

void Button::Awake() { PersistentCall::Check(onClick.calls, *this, "onClick"); }

void Button::OnPointerUp(const PointerEvent& e, bool click) {
    // The base class sees every release, including one that is no click.
    Selectable::OnPointerUp(e, click);
    if (click) Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

OUTSKIRTS_REGISTER_COMPONENT(Button);
// Callable from scene-wired events, as other widgets' events often drive them.
OUTSKIRTS_REGISTER_METHOD(Button, Press);
