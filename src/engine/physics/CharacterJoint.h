#pragma once
// A ball joint with limits, as for ragdoll limbs and couplings: it twists about `axis` between
// lowTwistLimit and highTwistLimit, and swings off it up to swing1Limit (about swingAxis) and
// swing2Limit (about the axis normal to both).
#include "engine/physics/Joint.h"

struct SoftJointLimit {
    /// Degrees.
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;
    void Fields(FieldVisitor& f) { f("limit", limit)("bounciness", bounciness)("contactDistance", contactDistance); }
};

class CharacterJoint final : public Joint {
    OUTSKIRTS_COMPONENT(CharacterJoint)
public:
    /// Local axis the swing1 limit turns about.
    Vector3 swingAxis{0, 1, 0};
    SoftJointLimit lowTwistLimit{-20};
    SoftJointLimit highTwistLimit{70};
    SoftJointLimit swing1Limit{40};
    SoftJointLimit swing2Limit{40};

    void Fields(FieldVisitor& f) override;
};
