#pragma once
// A switch: a click flips isOn. onValueChanged(bool) fires whenever isOn changes, also when set
// from code; SetIsOnWithoutNotify changes it silently. The check mark (`graphic`) shows while on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

class Toggle : public Selectable {
    OUTSKIRTS_COMPONENT(Toggle)
public:
    /// The check mark.
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnPointerUp(const PointerEvent& e, bool click) override;

    bool isOn() const { return isOn_; }
    /// Sets the state; fires onValueChanged when it changes.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

private:
    void Set(bool on, bool notify);
    bool isOn_ = true;
};
