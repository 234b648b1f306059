#pragma once
// The handbrake lever in the cabin (a primary-button interactable): a click sets or releases the
// car controller's handbrake, with its sound. "Jump" does the same while driving.
#include "engine/core/Object.h"
#include "player/MouseButton0Interactable.h"

class CarController;

class Handbrake : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(Handbrake)
public:
    Ref<CarController> car;

    void Fields(FieldVisitor& f) override;
    void PerformAction() override;

    /// Toggles the handbrake.
    void Action();
};
