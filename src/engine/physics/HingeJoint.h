#pragma once
// Lets the body turn about `axis` through `anchor` only, optionally within limits, driven by a
// motor or pulled by a spring.
//
//   limits      useLimits, limits (min / max degrees from the pose the joint was built in)
//   motor       useMotor, motor (targetVelocity degrees per second, force = the most torque)
//   spring      useSpring, spring (towards targetPosition degrees)
//   state       angle (degrees), velocity (degrees per second)
#include "engine/physics/Joint.h"
#include "engine/physics/JointSpring.h"

struct JointLimits {
    float min = 0;
    float max = 0;
    /// Share of the speed that comes back when a limit is hit, 0..1.
    float bounciness = 0;
    void Fields(FieldVisitor& f) { f("min", min)("max", max)("bounciness", bounciness); }
};

struct JointMotor {
    float targetVelocity = 0;
    float force = 0;
    /// Don't brake when above the target velocity.
    bool freeSpin = false;
    void Fields(FieldVisitor& f) { f("targetVelocity", targetVelocity)("force", force)("freeSpin", freeSpin); }
};

class HingeJoint final : public Joint {
    OUTSKIRTS_COMPONENT(HingeJoint)
public:
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;
    bool useSpring = false;
    JointSpring spring;

    void Fields(FieldVisitor& f) override;
    /// Angle about the axis in degrees, from the pose the joint was built in.
    float angle() const { return angle_; }
    /// Turning speed about the axis in degrees per second.
    float velocity() const { return velocity_; }

private:
    friend class physics_detail::Simulation;
    float angle_ = 0, velocity_ = 0;
};
