#pragma once
// A ground probe: reports whether solid ground (anything but the player's own body and
// triggers) touches a small sphere at its position. The player has three: under the feet,
// and two in front at shin and knee height for the step-up jump.
#include "engine/core/Component.h"

class GroundCheck : public Component {
    OUTSKIRTS_COMPONENT(GroundCheck)
public:
    /// Radius of the probe sphere in metres.
    float radius = 0.15f;
    /// Layers that count as ground.
    int layerMask = ~(1 << 2);

    void Fields(FieldVisitor& f) override { f("radius", radius)("layerMask", layerMask); }
    /// Whether the probe touches ground now.
    bool isGrounded() const;
};
