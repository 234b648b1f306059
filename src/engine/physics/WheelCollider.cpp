#include "engine/physics/WheelCollider.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/detail/ShapeDesc.h"

OUTSKIRTS_REGISTER_COMPONENT(WheelCollider);

void WheelCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("center", center)("radius", radius)("mass", mass)("wheelDampingRate", wheelDampingRate)(
        "suspensionDistance", suspensionDistance)("forceAppPointDistance", forceAppPointDistance)(
        "suspensionSpring", suspensionSpring)("forwardFriction", forwardFriction)("sidewaysFriction", sidewaysFriction)(
        "motorTorque", motorTorque)("brakeTorque", brakeTorque)("steerAngle", steerAngle);
}

void WheelCollider::DescribeShape(physics_detail::ShapeDesc& out) const {
    out.kind = physics_detail::ShapeKind::Wheel;
    out.center = center;
}

float WheelFrictionCurve::Evaluate(float slip) const { return extremumValue * stiffness; }
bool WheelCollider::GetGroundHit(WheelHit& hit) const { return false; }
void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {}
void WheelCollider::Simulate(Rigidbody&, float, int) {}
