#pragma once
// The base of the joints. A joint sits on an object with a Rigidbody and ties that body to
// `connectedBody` (or to its current place in the world when there is none). Fields may be set
// right after AddComponent: the joint is built at the next physics step.
//
//   link        connectedBody, anchor (local to this body), connectedAnchor (local to the other;
//               computed from the anchor when autoConfigureConnectedAnchor), axis, enableCollision
//   breaking    breakForce / breakTorque (Infinity: unbreakable). When the joint's force or torque
//               goes past them, OnJointBreak(force) is called on this object's components after
//               the step and the joint is destroyed.
//   feedback    currentForce / currentTorque of the last step
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody;

namespace physics_detail {
struct JointLink;
class Simulation;
}  // namespace physics_detail

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0};
    Vector3 connectedAnchor{0};
    bool autoConfigureConnectedAnchor = true;
    /// Main axis in this body's local space (the hinge axis, the twist axis).
    Vector3 axis{1, 0, 0};
    /// Let the two bodies collide with each other.
    bool enableCollision = false;
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Force (N) and torque (N·m) the joint applied to this body in the last step.
    Vector3 currentForce() const { return currentForce_; }
    Vector3 currentTorque() const { return currentTorque_; }

private:
    friend class physics_detail::Simulation;
    Vector3 currentForce_{0}, currentTorque_{0};
    physics_detail::JointLink* link_ = nullptr;
};
