#pragma once
// Makes Bullet constraints for the joint components and keeps their adjustable parts (hinge
// limits, motor and spring) up to date. Frames are taken from the bodies' current poses, so a
// joint holds the pose it was built in. Internal to physics/.
#include <memory>
#include <vector>

#include "engine/physics/detail/Links.h"

class Joint;

namespace physics_detail {

class JointFactory {
public:
    /// The constraint tying `a` to `b` (nullptr: the world), or nullptr for an unknown joint kind.
    static std::unique_ptr<btTypedConstraint> Build(Joint& j, BodyLink& a, BodyLink* b);
    /// The fields a built constraint depends on; a change means a rebuild.
    static std::vector<float> Signature(const Joint& j);
    /// Hinge limits, motor and spring for the coming step of `dt` seconds.
    static void Update(const Joint& j, btTypedConstraint& c, float dt);
    /// A hinge's angle in degrees and its speed in degrees per second.
    static float HingeAngle(btTypedConstraint& c);
    static float HingeSpeed(btTypedConstraint& c);
};

}  // namespace physics_detail
