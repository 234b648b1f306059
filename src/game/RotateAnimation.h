#pragma once
// Spins a decoration about one of its local axes.
#include "engine/core/Component.h"

class RotateAnimation : public Component {
    OUTSKIRTS_COMPONENT(RotateAnimation)
public:
    enum Mode { X = 0, Y = 1, Z = 2 };
    /// The local axis to turn about.
    Mode mode = Y;
    /// Degrees per second.
    float speed = 1;

    void Fields(FieldVisitor& f) override { f("mode", mode)("speed", speed); }
    void Update() override;
};
