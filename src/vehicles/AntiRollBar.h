#pragma once
// An anti-roll bar between two wheels of one axle: a spring on the difference of their
// suspension compression, pushing the more compressed side down less and the other more.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class WheelCollider;

class AntiRollBar : public Component {
    OUTSKIRTS_COMPONENT(AntiRollBar)
public:
    Ref<WheelCollider> wheelL, wheelR;
    /// Newtons per metre of compression difference.
    float antiRoll = 5000;

    void Fields(FieldVisitor& f) override;
};
