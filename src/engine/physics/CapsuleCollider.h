#pragma once
// A capsule around `center`: `height` metres end to end (caps included) along a local axis
// (`direction` 0 = X, 1 = Y, 2 = Z) with a `radius`. A height below twice the radius makes a sphere.
#include "engine/physics/Collider.h"

class CapsuleCollider final : public Collider {
    OUTSKIRTS_COMPONENT(CapsuleCollider)
public:
    Vector3 center{0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    void Fields(FieldVisitor& f) override;
    void DescribeShape(physics_detail::ShapeDesc& out) const override;
};
