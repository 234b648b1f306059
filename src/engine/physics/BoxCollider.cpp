/*
 * Hands the box's centre and size to the field visitor, after the base collider's own fields, and
 * to the shape description.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/detail/ShapeDesc.h"

OUTSKIRTS_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("center", center)("size", size);
}

void BoxCollider::DescribeShape(physics_detail::ShapeDesc& out) const {
    out.kind = physics_detail::ShapeKind::Box;
    out.center = center;
    out.size = size;
}
