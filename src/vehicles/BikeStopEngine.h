#pragma once
// The motorbike's engine stop button (a primary-button interactable).
#include "engine/core/Object.h"
#include "player/MouseButton0Interactable.h"

class BikeIgnition;

class BikeStopEngine : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(BikeStopEngine)
public:
    Ref<BikeIgnition> ignition;

    void Fields(FieldVisitor& f) override;
    void PerformAction() override;

    /// Stops the engine when it runs.
    void Action();
};
