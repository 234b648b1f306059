/*
 * Clicks and both setters end in Set, which updates the check mark before it fires the event, so
 * listeners find the new state in place.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/MethodRegistry.h"

void Toggle::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("isOn", isOn_)("graphic", graphic)("onValueChanged", onValueChanged.calls);
}

void Toggle::Awake() {
    PersistentCall::Check(onValueChanged.calls, *this, "onValueChanged");
    // Set ignores an unchanged value, so the loaded state has to reach the check mark here.
    if (graphic) graphic->setCanvasAlpha(isOn_ ? 1 : 0);
}

void Toggle::OnPointerUp(const PointerEvent& e, bool click) {
    Selectable::OnPointerUp(e, click);
    if (click && IsInteractable()) setIsOn(!isOn_);
}

void Toggle::setIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // Returning early also ends the loop when two toggles set each other to the same state.
    if (on == isOn_) return;
    isOn_ = on;
    if (graphic) graphic->setCanvasAlpha(on ? 1 : 0);
    if (notify) onValueChanged.Invoke(on);
}

OUTSKIRTS_REGISTER_COMPONENT(Toggle);
// Callable from scene-wired events, as other widgets' events often drive them.
OUTSKIRTS_REGISTER_METHOD(Toggle, setIsOn);
