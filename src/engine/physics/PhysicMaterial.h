#pragma once
// Surface properties of a collider. Two touching surfaces use the average of their values.
#include "engine/core/Fields.h"

struct PhysicMaterial {
    /// Sliding friction coefficient (0 ice, about 0.6 wood on wood, 1 rubber on asphalt).
    float friction = 0.6f;
    /// Share of the approach speed that comes back as rebound speed, 0..1.
    float bounciness = 0;
    void Fields(FieldVisitor& f) { f("friction", friction)("bounciness", bounciness); }
};
