#pragma once
// Moves its object round a circle about its parent, facing along the way (a dog running
// rounds, a carousel). Each fixed step: local rotation (0, -angle, 0), local position
// (radius cos angle, height kept, radius sin angle), then angle += speed * step / radius.
#include "engine/core/Component.h"

class WalkInCircle : public Component {
    OUTSKIRTS_COMPONENT(WalkInCircle)
public:
    /// Metres.
    float radius = 1;
    /// How fast the angle grows: speed / radius degrees per second.
    float speed = 100;
    /// Degrees.
    float angle = 0;

    void Fields(FieldVisitor& f) override;
    void FixedUpdate() override;

private:
    bool warned_ = false;
};
