#pragma once
// The computer's power button: a click switches the computer on, or off when it is on.
#include "engine/core/Object.h"
#include "player/MouseButton0Interactable.h"

class Win95;

class PcButton : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(PcButton)
public:
    Ref<Win95> os;

    void Fields(FieldVisitor& f) override;
    void PerformAction() override { Action(); }
    /// StopPc() when the computer is on (booted), else StartPc().
    void Action();
};
