/*
 * Collects forces, impulses and pose targets between physics steps and passes enabling, disabling,
 * destruction and sleep requests on to the scene's PhysicsWorld. The Add and Move methods don't
 * move the body themselves: they fill private members that Simulation, a friend class, can read.
 * Vectors are checked for finiteness before they are stored, because one NaN added to a running
 * sum would spoil it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Simulation.h"

OUTSKIRTS_REGISTER_COMPONENT(Rigidbody);

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// World inertia tensor (diagonal in local axes) applied to a world vector.
Vector3 ApplyInertia(const Quaternion& r, const Vector3& diagonal, const Vector3& v) {
    // Rotates into local axes, scales per axis and rotates back. With diagonal (1, 2, 3) and a
    // quarter turn about Y, world X lies on local Z, so (1, 0, 0) becomes (3, 0, 0).
    return r * (diagonal * (glm::inverse(r) * v));
}
}  // namespace

void Rigidbody::Fields(FieldVisitor& f) {
    f("mass", mass)("drag", drag)("angularDrag", angularDrag)("useGravity", useGravity)("isKinematic", isKinematic)(
        "detectCollisions", detectCollisions)("constraints", constraints)("maxAngularVelocity", maxAngularVelocity);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(gameObject().scene()).Add(*this); }

void Rigidbody::OnDisable() {
    // FindService may return null, so disabling without a world does nothing.
    if (auto* world = gameObject().scene().FindService<PhysicsWorld>()) world->Remove(*this);
}

void Rigidbody::OnDestroy() {
    if (auto* world = gameObject().scene().FindService<PhysicsWorld>()) world->Forget(*this);
}

bool Rigidbody::CheckFinite(const Vector3& v, const char* what) const {
    if (Finite(v)) return true;
    Log::Error("Rigidbody on \"{}\": {} is not a finite vector; ignored", gameObject().name, what);
    return false;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Spinning at (0, 2, 0), a point 3 m along +X from the centre of mass gains (0, 0, -6).
    return velocity + glm::cross(angularVelocity, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::setCenterOfMass(const Vector3& localPoint) {
    if (!CheckFinite(localPoint, "the centre of mass")) return;
    centerOfMass_ = localPoint;
    customCenterOfMass_ = true;
}

// Clears only the flag; centerOfMass_ keeps its old value here.
void Rigidbody::ResetCenterOfMass() { customCenterOfMass_ = false; }

// Rotation and position are applied but not scale.
Vector3 Rigidbody::worldCenterOfMass() const { return transform().position() + transform().rotation() * centerOfMass_; }

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (!CheckFinite(f, "a force")) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            // Multiplied by the mass at the time of the call, so a later change of mass doesn't
            // alter what is already gathered.
            force_ += f * mass;
            break;
        case ForceMode::Impulse:
            impulse_ += f;
            break;
        case ForceMode::VelocityChange:
            impulse_ += f * mass;
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(transform().rotation() * f, mode); }

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (!CheckFinite(t, "a torque")) return;
    // Acceleration and velocity-change torques ignore the mass, so they go through the inertia.
    const Quaternion r = transform().rotation();
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            // Turns an angular acceleration into a torque, so both kinds share one sum.
            torque_ += ApplyInertia(r, inertiaTensor_, t);
            break;
        case ForceMode::Impulse:
            angularImpulse_ += t;
            break;
        case ForceMode::VelocityChange:
            angularImpulse_ += ApplyInertia(r, inertiaTensor_, t);
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) { AddTorque(transform().rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    // Both inputs are checked before either sum changes, so a push is never added without its
    // torque.
    if (!CheckFinite(f, "a force") || !CheckFinite(p, "a force position")) return;
    // The torque of an off-centre push follows from the push itself, in newtons (or newton seconds).
    const bool scaleByMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const Vector3 push = scaleByMass ? f * mass : f;
    // Uses the mass-scaled push, so the torque is in matching units. A push of (0, 0, 10) applied
    // 2 m along +X gives (0, -20, 0).
    const Vector3 turn = glm::cross(p - worldCenterOfMass(), push);
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    (instant ? impulse_ : force_) += push;
    (instant ? angularImpulse_ : torque_) += turn;
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!CheckFinite(p, "a move position")) return;
    // A later call replaces the earlier target; targets don't add up.
    movePosition_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!std::isfinite(q.w) || !CheckFinite(Vector3(q.x, q.y, q.z), "a move rotation")) return;
    // Normalized so that the stored target is a pure rotation.
    moveRotation_ = glm::normalize(q);
    hasRotateTarget_ = true;
}

void Rigidbody::Sleep() {
    if (auto* world = gameObject().scene().FindService<PhysicsWorld>()) world->simulation().SetSleeping(*this, true);
}

void Rigidbody::WakeUp() {
    if (auto* world = gameObject().scene().FindService<PhysicsWorld>()) world->simulation().SetSleeping(*this, false);
}

bool Rigidbody::IsSleeping() const {
    auto* world = gameObject().scene().FindService<PhysicsWorld>();
    // Without a world the body counts as awake.
    return world && world->simulation().IsSleeping(*this);
}
