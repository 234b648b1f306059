/*
 * Saves the sphere's fields after the base collider's and describes its shape to the physics code.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/detail/ShapeDesc.h"

OUTSKIRTS_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("center", center)("radius", radius);
}

void SphereCollider::DescribeShape(physics_detail::ShapeDesc& out) const {
    out.kind = physics_detail::ShapeKind::Sphere;
    out.center = center;
    // The radius travels in x; y and z stay zero.
    out.size = Vector3(radius, 0, 0);
}
