#pragma once
// A simulated body. Its colliders are the colliders on its object and on children that have no
// body of their own. The physics step reads the Transform when code moved it (a teleport) and
// writes the simulated pose back after the step.
//
//   settings    mass, drag, angularDrag, useGravity, isKinematic, detectCollisions, constraints,
//               maxAngularVelocity (fields; changes take effect at the next physics step)
//   motion      velocity, angularVelocity (read after each step; writing them sets the motion),
//               GetPointVelocity / GetRelativePointVelocity, position / rotation
//   mass        centerOfMass (from the colliders unless set) / worldCenterOfMass / inertiaTensor
//   forces      AddForce / AddRelativeForce / AddTorque / AddRelativeTorque / AddForceAtPosition,
//               applied during the next physics step
//   kinematic   MovePosition / MoveRotation: glide to a pose during the next step
//   sleeping    Sleep / WakeUp / IsSleeping
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace physics_detail {
struct BodyLink;
class Simulation;
}  // namespace physics_detail

/// How Add*Force and Add*Torque read their vector.
enum class ForceMode {
    Force,          ///< newtons (newton metres), spread over the step; depends on mass
    Acceleration,   ///< metres per second squared over the step; ignores mass
    Impulse,        ///< newton seconds, at once; depends on mass
    VelocityChange  ///< metres per second, at once; ignores mass
};

/// Bits of Rigidbody::constraints (world axes).
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
};

class Rigidbody final : public Component {
    OUTSKIRTS_COMPONENT(Rigidbody)
public:
    // ---- settings -----------------------------------------------------------------------
    /// Kilograms (must be above 0).
    float mass = 1;
    /// Linear and angular damping per second.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Moved by code only (Transform or MovePosition); pushes dynamic bodies but is not pushed.
    bool isKinematic = false;
    /// Off: the body's colliders neither touch nor trigger anything (ray casts still see them).
    bool detectCollisions = true;
    /// RigidbodyConstraints bits.
    int constraints = RigidbodyConstraints::None;
    /// Radians per second.
    float maxAngularVelocity = 7;

    // ---- motion -------------------------------------------------------------------------
    /// World velocity in metres per second.
    Vector3 velocity{0};
    /// World angular velocity in radians per second.
    Vector3 angularVelocity{0};

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Velocity of the body at a world point (linear plus angular part).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    /// Velocity of the body at a point given in its local space.
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;
    /// The body's pose: its Transform's world position and rotation.
    Vector3 position() const;
    Quaternion rotation() const;

    // ---- mass ---------------------------------------------------------------------------
    /// Local centre of mass; the volume-weighted centre of the colliders unless set.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const Vector3& localPoint);
    /// Goes back to the centre computed from the colliders.
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    /// Diagonal of the inertia tensor in local axes (kg·m²), from the colliders.
    Vector3 inertiaTensor() const { return inertiaTensor_; }

    // ---- forces -------------------------------------------------------------------------
    /// Adds a world force at the centre of mass.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force given in the body's local axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a world torque (axis times magnitude).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a torque given in the body's local axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a world force at a world point (a force plus the torque it makes about the centre of mass).
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    // ---- kinematic moves ----------------------------------------------------------------
    /// Moves to a world position during the next step (kinematic: sweeping, so it pushes
    /// what is in the way; dynamic: a teleport that keeps the velocity).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // ---- sleeping -----------------------------------------------------------------------
    /// Stops simulating until something touches it, a force is added or it is woken.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

private:
    friend class physics_detail::Simulation;
    bool CheckFinite(const Vector3& v, const char* what) const;

    // Forces and impulses gathered since the last step, about the centre of mass.
    Vector3 force_{0}, torque_{0}, impulse_{0}, angularImpulse_{0};
    bool hasMoveTarget_ = false, hasRotateTarget_ = false;
    Vector3 movePosition_{0};
    Quaternion moveRotation_{1, 0, 0, 0};
    Vector3 centerOfMass_{0};
    bool customCenterOfMass_ = false;
    Vector3 inertiaTensor_{1};
    physics_detail::BodyLink* link_ = nullptr;
};
