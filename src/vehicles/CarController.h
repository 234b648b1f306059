#pragma once
// The car controller of the vehicle physics package, on a land vehicle's root next to its
// Drivetrain: it reads the driver's input while the player sits in this vehicle's seat
// (throttle and brake on "Vertical", steering on "Horizontal", gear shifts on "ShiftUp" /
// "ShiftDown" with "Clutch" or the automatic clutch, the handbrake on "Jump"), steers and
// brakes the wheels, and moves the wheel, pedal, steering-wheel and lever meshes.
//
//   what the game uses   carEnter, isMotorcycle, handbrakeIsOn, effectsSounds, handbrakeOn/Off,
//                        CheckAutoClutch, AverageSlipSpeed
//   wheels               wheels (collider, steers, handbrake, mesh)
//   tuning               maxSteerAngle, steerSpeed, steerFalloffSpeed, brakeTorque,
//                        handbrakeTorque, clutchTime, autoShiftTime, centerOfMass, dragArea
//   meshes               steeringWheel, throttlePedal, brakePedal, clutchPedal, handbrakeLever
//   driver               IsDriven, SetHandbrake, steer, brake
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioClip;
class AudioSource;
class CarEnter;
class Drivetrain;
class Rigidbody;
class WheelCollider;

/// One wheel of the vehicle and what it does.
struct CarWheel {
    Ref<WheelCollider> collider;
    /// Turned by the steering.
    bool steer = false;
    /// Held by the handbrake.
    bool handbrake = false;
    /// The tyre mesh, put where the wheel is (suspension, steering, rolling).
    Ref<Transform> model;
    void Fields(FieldVisitor& f);

    /// The pose last given to `model`, and the model's version right after: a parked car's
    /// tyres are not put again where they stand (see CarController::LateUpdate).
    const Transform* placedModel = nullptr;
    uint64_t placedVersion = 0;
    Vector3 placedPosition{0};
    Quaternion placedRotation{1, 0, 0, 0};
};

class CarController : public Component {
    OUTSKIRTS_COMPONENT(CarController)
public:
    // ---- what the game uses -------------------------------------------------------------
    /// The driver's seat; input is taken only while the player is attached to it.
    Ref<CarEnter> carEnter;
    /// A motorbike (copied into Vehicle.isMoto).
    bool isMotorcycle = false;
    /// The handbrake is set (parking freeze, the lever, the save).
    bool handbrakeIsOn = false;
    /// One-shot handbrake sounds play here.
    Ref<AudioSource> effectsSounds;
    std::shared_ptr<AudioClip> handbrakeOn, handbrakeOff;

    // ---- wheels and tuning --------------------------------------------------------------
    std::vector<CarWheel> wheels;
    /// Steering lock at rest, degrees.
    float maxSteerAngle = 35;
    /// How fast the wheels turn towards the wanted angle at rest, degrees per second.
    float steerSpeed = 120;
    /// Speed (m/s) at which the steering lock and its rate have halved.
    float steerFalloffSpeed = 20;
    /// Brake torque of each wheel at full pedal, newton metres.
    float brakeTorque = 600;
    /// Extra brake torque of the handbrake wheels, newton metres.
    float handbrakeTorque = 1500;
    /// Seconds the clutch takes to come up after "Clutch" is let go.
    float clutchTime = 0.35f;
    /// Seconds the automatic clutch stays out during a gear change.
    float autoShiftTime = 0.25f;
    /// Centre of mass in the body's local space (low, so the vehicle does not tip in turns).
    Vector3 centerOfMass{0, 0.3f, 0};
    /// Drag coefficient times frontal area, m² (air resistance 0.5 x 1.29 x dragArea x v²).
    float dragArea = 0.8f;

    // ---- meshes that move ---------------------------------------------------------------
    Ref<Transform> steeringWheel, throttlePedal, brakePedal, clutchPedal, handbrakeLever;
    /// Steering-wheel (or handlebar) turn at full lock, degrees, about steeringWheelAxis (local;
    /// a steering wheel's axis points at the driver, so a right turn reads clockwise to them).
    float steeringWheelAngle = 450;
    Vector3 steeringWheelAxis{0, 0, 1};
    /// Pedal tilt at full travel (about the local x), degrees.
    float pedalAngle = 20;
    /// Handbrake lever angle about its local x: set and released, degrees.
    float leverOnAngle = -35, leverOffAngle = 0;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    /// Reads the preference "isAutoClutch" (on when above 0) into the automatic-clutch flag.
    void CheckAutoClutch();
    /// The automatic clutch is on.
    bool autoClutch() const { return autoClutch_; }
    /// Mean slip speed of the wheels on the ground, metres per second (drives the skid sound).
    float AverageSlipSpeed() const;
    /// The player is attached to a seat and in this vehicle's seat zone.
    bool IsDriven() const;
    /// Sets or releases the handbrake, playing its sound when it changes.
    void SetHandbrake(bool on);
    /// Current steering, -1 (left lock) .. 1 (right lock).
    float steer() const { return steer_; }
    /// Current brake pedal, 0..1.
    float brake() const { return brake_; }

private:
    void ReadDriver();
    void Shift(int by);
    void ApplyToWheels();
    void PoseMeshes();
    float SpeedAlong() const;

    bool autoClutch_ = false;
    Ref<Drivetrain> drivetrain_;
    Ref<Rigidbody> body_;
    float steer_ = 0, brake_ = 0, clutchPedal_ = 0;
    float shiftTimer_ = 0;
};
