#pragma once
// The parts check that an IgnitionEngine adds to its own object: every fixed step it finds
// whether the engine's required parts are all fitted.
#include "engine/core/Component.h"
#include "vehicles/EngineInspector.h"

class EngineIgnition : public Component {
    OUTSKIRTS_COMPONENT(EngineIgnition)
public:
    EngineInspector inspector;
    /// Every required part is fitted (an empty list leaves it as it was).
    bool repaired = false;

    void Fields(FieldVisitor& f) override;
    void FixedUpdate() override { Check(); }

    /// Finds whether every required part is fitted (at the first part that is not, false).
    void Check();
};
