#pragma once
// A sphere of `radius` around `center` (local space). Scaled by the largest axis of the object's scale.
#include "engine/physics/Collider.h"

class SphereCollider final : public Collider {
    OUTSKIRTS_COMPONENT(SphereCollider)
public:
    Vector3 center{0};
    float radius = 0.5f;

    void Fields(FieldVisitor& f) override;
    void DescribeShape(physics_detail::ShapeDesc& out) const override;
};
