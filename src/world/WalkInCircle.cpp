/*
 * Poses the object from the stored angle first and advances the angle afterwards, so the first
 * step shows the configured start. A zero or non-finite value ends the step before the division,
 * logged once per component.
 */
#include "world/WalkInCircle.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

void WalkInCircle::Fields(FieldVisitor& f) { f("radius", radius)("speed", speed)("angle", angle); }

void WalkInCircle::FixedUpdate() {
    Transform& t = transform();
    const float a = angle * math::kDeg2Rad;
    t.setLocalRotation(math::Euler(0, -angle, 0));
    t.setLocalPosition({radius * std::cos(a), t.localPosition().y, radius * std::sin(a)});
    if (radius == 0 || !std::isfinite(radius) || !std::isfinite(speed)) {
        // The angle would become infinite and the pose NaN: stand at the centre instead.
        if (!warned_) Log::Error("WalkInCircle on {}: radius {} cannot be walked round", gameObject().name, radius);
        warned_ = true;
        return;
    }
    // With radius 2, speed 100 and a 0.02 s step this adds 1 degree.
    angle += speed * Time::fixedDeltaTime() / radius;
}

OUTSKIRTS_REGISTER_COMPONENT(WalkInCircle);
