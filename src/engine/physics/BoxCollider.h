#pragma once
// A box, `size` metres along the object's local axes, centred on `center` (local space).
// The object's scale scales it.
#include "engine/physics/Collider.h"

class BoxCollider final : public Collider {
    OUTSKIRTS_COMPONENT(BoxCollider)
public:
    Vector3 center{0};
    Vector3 size{1};

    void Fields(FieldVisitor& f) override;
    void DescribeShape(physics_detail::ShapeDesc& out) const override;
};
