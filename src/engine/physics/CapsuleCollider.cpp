/*
 * Visits the capsule's fields after the base collider's and fills in its shape description.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/detail/ShapeDesc.h"

OUTSKIRTS_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("center", center)("radius", radius)("height", height)("direction", direction);
}

void CapsuleCollider::DescribeShape(physics_detail::ShapeDesc& out) const {
    out.kind = physics_detail::ShapeKind::Capsule;
    out.center = center;
    // Packs radius into x and height into y; the defaults give (0.5, 2, 0).
    out.size = Vector3(radius, height, 0);
    out.direction = direction;
}
