#pragma once
// Spins a decoration about one of its local axes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RotateAnimation : public Component {
    OUTSKIRTS_COMPONENT(RotateAnimation)
public:
    enum Mode { X = 0, Y = 1, Z = 2 };
    /// The local axis to turn about.
    Mode mode = Y;
    /// Degrees per second.
    float speed = 1;

    void Fields(FieldVisitor& f) override { f("mode", mode)("speed", speed); }
    void Start() override;
    void Update() override;

private:
    // Its own angles: read back from the rotation, a pitch past 90 degrees would come back as a
    // mirrored angle and the spin would stall there.
    Vector3 angles_{0};
};
