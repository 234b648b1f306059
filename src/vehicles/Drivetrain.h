#pragma once
// The drivetrain of the vehicle physics package, on a land vehicle's root next to its
// CarController: engine (torque curve between minRPM and maxRPM, inertia), clutch, gearbox
// (gear 0 reverse, 1 neutral, 2.. forward) and the driven wheels.
//
// Every fixed step, before the physics step: the tank is checked, the engine makes torque while
// enabled and fuelled (the exhaust smoke shows exactly then), the clutch couples the engine to
// the gearbox as a friction coupling (its torque limited by engagement times capacity; it holds
// once the two sides turn together), and the driven wheels get the torque through the gear.
//
//   what the game uses   engineIsEnabled, fuelTankEmpty, fuelTank, rpm, minRPM, maxRPM, ratio,
//                        throttle, throttleInput, exhaustSmoke, gear
//   tuning               torqueCurve, gearRatios, finalDriveRatio, efficiency, engineInertia,
//                        engineFriction, clutchCapacity, autoClutchRPM, poweredWheels
//   driver               clutch (set by the car controller), ShiftTo, GearCount
//   state                EngineTorque, engineSpeed, IsProducingTorque
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FuelTank;
class WheelCollider;

class Drivetrain : public Component {
    OUTSKIRTS_COMPONENT(Drivetrain)
public:
    // ---- what the game uses -------------------------------------------------------------
    /// Set by the ignition; the engine makes torque only while enabled and fuelled.
    bool engineIsEnabled = false;
    /// True exactly while the tank's fuelLevel is 0 or less (refreshed every fixed step).
    bool fuelTankEmpty = false;
    /// The tank the engine draws from (none: the engine never runs dry).
    Ref<FuelTank> fuelTank;
    /// Engine speed in revolutions per minute; never reported below minRPM while enabled.
    float rpm = 0;
    float minRPM = 800;
    float maxRPM = 6000;
    /// Current total gear ratio (gear times final drive); positive while a gear is in.
    float ratio = 0;
    /// Throttle applied (0..1) and the driver's throttle input (0..1).
    float throttle = 0, throttleInput = 0;
    /// Active exactly while the engine makes torque.
    Ref<Object> exhaustSmoke;
    /// Current gear: 0 reverse, 1 neutral, 2 and up forward.
    int gear = 1;

    // ---- tuning -------------------------------------------------------------------------
    /// Full-throttle torque: points of (rpm, newton metres), rising rpm; linear in between.
    std::vector<Vector2> torqueCurve{{800, 80}, {3200, 110}, {6000, 85}};
    /// Gearbox ratios by gear: reverse, neutral (0), then the forward gears.
    std::vector<float> gearRatios{3.5f, 0, 3.67f, 2.1f, 1.36f, 1.0f, 0.82f};
    float finalDriveRatio = 4;
    /// Share of the engine's torque that reaches the wheels.
    float efficiency = 0.85f;
    /// Engine and flywheel, kg·m².
    float engineInertia = 0.2f;
    /// Drag of the engine at maxRPM with the throttle shut, newton metres (engine braking).
    float engineFriction = 30;
    /// Clutch torque at full engagement, as a multiple of the peak engine torque.
    float clutchCapacity = 1.5f;
    /// The automatic clutch is fully in at this engine speed and out at minRPM.
    float autoClutchRPM = 1600;
    /// The wheels the engine drives.
    std::vector<Ref<WheelCollider>> poweredWheels;

    // ---- driver -------------------------------------------------------------------------
    /// Clutch engagement 0 (pedal down) .. 1 (pedal up), set by the car controller.
    float clutch = 1;

    void Fields(FieldVisitor& f) override;
    void FixedUpdate() override;

    /// Selects a gear (clamped to the gearbox); returns whether it changed.
    bool ShiftTo(int newGear);
    /// Gears in the box, reverse and neutral included.
    int GearCount() const { return static_cast<int>(gearRatios.size()); }
    /// Full-throttle torque at an engine speed, newton metres.
    float EngineTorque(float engineRpm) const;
    /// The engine's real speed in rpm (rpm is floored at minRPM while enabled).
    float engineSpeed() const;
    /// Torque is being made (enabled and fuelled).
    bool IsProducingTorque() const { return engineIsEnabled && !fuelTankEmpty; }
    /// The gearbox side of the clutch in engine rpm (the powered wheels through the gear).
    float GearboxRpm() const;

private:
    float PeakTorque() const;
    void Couple(float engineTorque, float dt);

    float omega_ = 0;         // engine speed, radians per second
    float clutchTorque_ = 0;  // what the clutch passed on in the last step, newton metres
    bool locked_ = false;     // the clutch holds: engine and gearbox turn together
};
