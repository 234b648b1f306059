#pragma once
// A ray-cast wheel of a Rigidbody in its parents. Every physics step it casts down along the
// object's -Y from `center` over suspensionDistance + radius, pushes the body up with the
// suspension spring and damper, and applies tyre forces from the motor and brake torques, the
// steer angle and the slip of the contact. It makes no contacts of its own.
//
//   wheel       center, radius, mass, wheelDampingRate, forceAppPointDistance
//   suspension  suspensionDistance, suspensionSpring (targetPosition 0 extended .. 1 compressed)
//   tyre        forwardFriction / sidewaysFriction (slip curves with a stiffness), rollingResistance
//   driving     motorTorque, brakeTorque (newton metres), steerAngle (degrees, positive turns right)
//   state       rpm, isGrounded, sprungMass, compression, slipSpeed, GetGroundHit, GetWorldPose
//   drivetrain  drivenInertia (engine inertia reflected onto a spinning wheel), SetAngularVelocity
//
// The default slip curves are a dry-asphalt tyre: grip peaks at 10 % rolling slip and at about
// 7 degrees of slip angle, then falls to three quarters of the peak.
#include "engine/physics/Collider.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/RaycastHit.h"

/// Grip as a function of slip: rises to extremumValue at extremumSlip, then falls towards
/// asymptoteValue at asymptoteSlip and stays there; stiffness multiplies it all.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;
    void Fields(FieldVisitor& f) {
        f("extremumSlip", extremumSlip)("extremumValue", extremumValue)("asymptoteSlip", asymptoteSlip)(
            "asymptoteValue", asymptoteValue)("stiffness", stiffness);
    }
    /// Grip coefficient at a slip value (sign ignored).
    float Evaluate(float slip) const;
};

/// The wheel's contact with the ground in the last physics step.
struct WheelHit {
    Vector3 point{0};
    Vector3 normal{0};
    /// Rolling and sideways directions of the tyre on the ground.
    Vector3 forwardDir{0}, sidewaysDir{0};
    /// Suspension force pressing the tyre down, newtons.
    float force = 0;
    /// Rolling slip: (tyre surface speed - ground speed) / ground speed (positive while spinning).
    float forwardSlip = 0;
    /// Sideways slip: sideways speed / ground speed (positive when sliding right).
    float sidewaysSlip = 0;
    /// What the wheel stands on.
    Collider* collider = nullptr;
};

class WheelCollider final : public Collider {
    OUTSKIRTS_COMPONENT(WheelCollider)
public:
    Vector3 center{0};
    float radius = 0.5f;
    /// Kilograms; with the radius it gives the wheel's inertia.
    float mass = 20;
    /// Newton metre seconds of torque per radian per second that slows a free-spinning wheel.
    float wheelDampingRate = 0.25f;
    /// Metres of travel from fully extended to fully compressed.
    float suspensionDistance = 0.3f;
    /// Where the forces act, metres above the tyre's contact point.
    float forceAppPointDistance = 0;
    JointSpring suspensionSpring{35000, 4500, 0.5f};
    WheelFrictionCurve forwardFriction{0.1f, 1, 0.4f, 0.75f, 1};
    WheelFrictionCurve sidewaysFriction{0.12f, 1, 0.45f, 0.75f, 1};
    float motorTorque = 0;
    /// Always slows the wheel, whichever way it turns (must not be negative).
    float brakeTorque = 0;
    /// Degrees about the object's up axis; positive turns right.
    float steerAngle = 0;
    /// Share of the load that resists rolling (a tyre on asphalt: about 0.015).
    float rollingResistance = 0.015f;

    void Fields(FieldVisitor& f) override;
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

    /// Rotation speed in revolutions per minute (positive rolling forward).
    float rpm() const { return angularVelocity_ * 9.5492966f; }
    bool isGrounded() const { return grounded_; }
    /// Share of the body's mass this wheel carries.
    float sprungMass() const { return sprungMass_; }
    /// Suspension compression, 0 fully extended (or in the air) .. 1 fully compressed.
    float compression() const;
    /// How fast the tyre slides over the ground (rolling and sideways together), metres per second.
    float slipSpeed() const { return slipSpeed_; }
    /// Sets the wheel's spin, radians per second (a drivetrain locking it to the engine).
    void SetAngularVelocity(float w) { angularVelocity_ = w; }
    /// Spin in radians per second.
    float angularVelocity() const { return angularVelocity_; }

    /// Inertia (kg·m²) of the engine and gearbox felt by this wheel while the clutch holds;
    /// set by a drivetrain every step, it slows how fast a spinning wheel revs up.
    float drivenInertia = 0;
    /// The contact of the last step; false when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// The wheel's world pose: suspension travel, steering and rolling applied.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    /// One step of the wheel model: suspension and tyre forces onto `body`, given what the
    /// suspension ray hit (nullptr: nothing) and how many wheels share the body. Engine-internal.
    void Simulate(Rigidbody& body, const RaycastHit* ground, float dt, int wheelsOnBody);

private:
    struct Ground;
    float Suspension(const Ground& g) const;
    void TyreForces(Rigidbody& body, const Ground& g, float load, float dt, int wheelsOnBody);
    float ForwardForce(const Ground& g, float load, float dt, float massShare, const Vector3& gravity);
    void SpinFree(float dt);

    float angularVelocity_ = 0;  // radians per second
    float rollAngle_ = 0;        // degrees
    float travel_ = 0;           // metres below the top of the suspension
    float sprungMass_ = 0;
    bool grounded_ = false;
    bool slipping_ = false;  // the tyre slides along the ground instead of rolling on it
    float slipSpeed_ = 0;
    WheelHit hit_;
};
