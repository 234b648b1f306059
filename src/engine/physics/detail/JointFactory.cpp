/*
 * Builds Bullet constraints from the engine's joints and keeps hinges up to date. `Build` turns
 * the joint's axis and anchor into one world frame, expresses it in both bodies' space and picks
 * the constraint by joint type. `Signature` lists settings as plain numbers that can be compared
 * between calls. `Update` applies hinge limits, motor and spring for a step of `dt`, using the
 * angle and speed that `HingeAngle` and `HingeSpeed` measure in degrees.
 */
#include "engine/physics/detail/JointFactory.h"

#include "engine/core/Object.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace physics_detail {

namespace {

// Cone-twist limits overshoot under hard hits at the default solver iterations.
constexpr int kConeTwistIterations = 40;

// A zero or non-finite vector has no usable direction, and dividing by its length would spread NaN
// into the joint frame.
Vector3 UnitOr(const Vector3& v, const Vector3& fallback) {
    const float l = glm::length(v);
    return l > 1e-6f && std::isfinite(l) ? v / l : fallback;
}

// A unit vector normal to `axis`, as close to `hint` as possible.
Vector3 Normal(const Vector3& axis, const Vector3& hint) {
    // Takes away the part of `hint` along `axis`: axis (1, 0, 0) and hint (1, 1, 0) leave (0, 1,
    // 0). A hint parallel to the axis leaves almost nothing, so another direction is crossed with
    // the axis instead.
    Vector3 s = hint - axis * glm::dot(hint, axis);
    if (glm::length(s) < 1e-4f) s = glm::cross(axis, std::abs(axis.x) < 0.9f ? math::kRight : math::kUp);
    return glm::normalize(s);
}

// Bullet's constructor takes rows, so the three axes end up as columns. `x` and `y` must be unit
// length and perpendicular for this to be a rotation.
btMatrix3x3 Basis(const Vector3& x, const Vector3& y) {
    const Vector3 z = glm::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

struct Frames {
    btTransform inA, inB;
};

// The joint frame (x along `first`, y along `second`) at the anchor, in each body's frame.
Frames FramesFor(Joint& j, BodyLink& a, BodyLink* b, const Vector3& first, const Vector3& second) {
    // With automatic configuration this writes `connectedAnchor` back to the joint, so both
    // anchors start at the same world point.
    Transform& ta = j.transform();
    const Vector3 anchor = ta.TransformPoint(j.anchor);
    Vector3 anchorB = anchor;
    if (j.autoConfigureConnectedAnchor)
        j.connectedAnchor = b ? b->rb->transform().InverseTransformPoint(anchor) : anchor;
    else
        anchorB = b ? b->rb->transform().TransformPoint(j.connectedAnchor) : j.connectedAnchor;
    const btMatrix3x3 basis = Basis(first, second);
    const btTransform worldA(basis, ToBt(anchor)), worldB(basis, ToBt(anchorB));
    // Without a second body the frame stays in world space, which is also the space of Bullet's
    // fixed body.
    return {a.body->getWorldTransform().inverse() * worldA,
            b ? b->body->getWorldTransform().inverse() * worldB : worldB};
}

btRigidBody& Other(BodyLink* b) { return b ? *b->body : btTypedConstraint::getFixedBody(); }

float Radians(float degrees) { return degrees * math::kDeg2Rad; }

}  // namespace

// Both bodies must already be at their starting pose, since the frames are taken from their
// current transforms. A joint of a type not handled here yields null.
std::unique_ptr<btTypedConstraint> JointFactory::Build(Joint& j, BodyLink& a, BodyLink* b) {
    const Quaternion r = j.transform().rotation();
    const Vector3 axis = UnitOr(r * j.axis, r * math::kRight);
    std::unique_ptr<btTypedConstraint> c;
    if (dynamic_cast<FixedJoint*>(&j)) {
        const Frames f = FramesFor(j, a, b, axis, Normal(axis, r * math::kUp));
        c = std::make_unique<btFixedConstraint>(*a.body, Other(b), f.inA, f.inB);
    } else if (auto* h = dynamic_cast<HingeJoint*>(&j)) {
        // Bullet turns hinges about the frame's z axis.
        const Vector3 side = Normal(axis, r * math::kUp);
        // With x = side and y = axis × side, the frame's z axis comes out as `axis`.
        const Frames f = FramesFor(*h, a, b, side, glm::cross(axis, side));
        c = std::make_unique<btHingeConstraint>(*a.body, Other(b), f.inA, f.inB, false);
    } else if (auto* cj = dynamic_cast<CharacterJoint*>(&j)) {
        // Bullet twists about the frame's x axis and limits swing about y (span 2) and z (span 1).
        const Frames f = FramesFor(*cj, a, b, axis, Normal(axis, r * cj->swingAxis));
        btTransform inB = f.inB;
        const float low = Radians(cj->lowTwistLimit.limit), high = Radians(cj->highTwistLimit.limit);
        // Bullet's twist range is symmetric: turn B's frame to the middle of the range.
        inB.setBasis(inB.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), (low + high) * 0.5f)));
        auto cone = std::make_unique<btConeTwistConstraint>(*a.body, Other(b), f.inA, inB);
        // Limits of -20 and 70 degrees turn B's frame by 25 and allow 45 either way. `swing1Limit`
        // goes in second because it bounds the turn about y, the swing axis.
        cone->setLimit(Radians(cj->swing2Limit.limit), Radians(cj->swing1Limit.limit), (high - low) * 0.5f);
        cone->setOverrideNumSolverIterations(kConeTwistIterations);
        c = std::move(cone);
    }
    return c;
}

std::vector<float> JointFactory::Signature(const Joint& j) {
    std::vector<float> s{j.anchor.x,
                         j.anchor.y,
                         j.anchor.z,
                         j.axis.x,
                         j.axis.y,
                         j.axis.z,
                         j.autoConfigureConnectedAnchor ? 1.0f : 0.0f,
                         j.enableCollision ? 1.0f : 0.0f};
    // The automatic anchor is left out because `Build` writes it, which would change the signature
    // by itself.
    if (!j.autoConfigureConnectedAnchor)
        s.insert(s.end(), {j.connectedAnchor.x, j.connectedAnchor.y, j.connectedAnchor.z});
    if (auto* cj = dynamic_cast<const CharacterJoint*>(&j))
        s.insert(s.end(), {cj->swingAxis.x, cj->swingAxis.y, cj->swingAxis.z, cj->lowTwistLimit.limit,
                           cj->highTwistLimit.limit, cj->swing1Limit.limit, cj->swing2Limit.limit});
    return s;
}

void JointFactory::Update(const Joint& j, btTypedConstraint& c, float dt) {
    const auto* h = dynamic_cast<const HingeJoint*>(&j);
    if (!h) return;
    auto& hinge = static_cast<btHingeConstraint&>(c);
    if (h->useLimits)
        hinge.setLimit(Radians(h->limits.min), Radians(h->limits.max), 0.9f, 0.3f, 1.0f);
    else
        hinge.setLimit(1, -1);  // a low limit above the high one frees the hinge
    const float speed = HingeSpeed(c);
    const float target = h->motor.targetVelocity;
    // A free-spinning motor only pushes while the hinge is slower than its target.
    const bool push = h->useMotor && !(h->motor.freeSpin && speed * target > 0 && std::abs(speed) > std::abs(target));
    // Bullet takes the motor's strength as an impulse per step, hence the force times `dt`.
    hinge.enableAngularMotor(push, Radians(target), h->motor.force * dt);
    // The spring works in degrees: strength 10, damper 1, angle 30, target 20 and speed 5 give a
    // torque of -(10 * 10 + 5) = -105.
    if (h->useSpring) {
        const float torque =
            -(h->spring.spring * (HingeAngle(c) - h->spring.targetPosition) + h->spring.damper * speed);
        const btVector3 axis =
            c.getRigidBodyA().getWorldTransform().getBasis() * hinge.getAFrame().getBasis().getColumn(2);
        c.getRigidBodyA().applyTorque(axis * torque);
        if (!c.getRigidBodyB().isStaticObject()) c.getRigidBodyB().applyTorque(-axis * torque);
        // A sleeping body would not respond to the torque, so A is woken.
        c.getRigidBodyA().activate();
    }
}

float JointFactory::HingeAngle(btTypedConstraint& c) {
    return static_cast<btHingeConstraint&>(c).getHingeAngle() * math::kRad2Deg;
}

// Spin of A relative to B about the hinge's z axis, taken to world space through A. The constraint
// must be a hinge, as the cast is unchecked.
float JointFactory::HingeSpeed(btTypedConstraint& c) {
    auto& h = static_cast<btHingeConstraint&>(c);
    const btVector3 axis = c.getRigidBodyA().getWorldTransform().getBasis() * h.getAFrame().getBasis().getColumn(2);
    const btVector3 relative = c.getRigidBodyA().getAngularVelocity() - c.getRigidBodyB().getAngularVelocity();
    return relative.dot(axis) * math::kRad2Deg;
}

}  // namespace physics_detail
