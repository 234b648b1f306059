#pragma once
// The drivetrain of the vehicle physics package, on a land vehicle's root next to its
// CarController: engine (torque curve between minRPM and maxRPM, inertia), clutch, gearbox
// (gear 0 reverse, 1 neutral, 2.. forward) and the driven wheels.
//
// The fields below are what the rest of the game sets or reads; the package's own tuning
// (torque curve, gear ratios, final drive, clutch capacity, driven wheels) sits beside them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FuelTank;

class Drivetrain : public Component {
    OUTSKIRTS_COMPONENT(Drivetrain)
public:
    // ---- what the game uses -------------------------------------------------------------
    /// Set by the ignition; the engine makes torque only while enabled and fuelled.
    bool engineIsEnabled = false;
    /// True exactly while the tank's fuelLevel is 0 or less (refreshed every fixed step).
    bool fuelTankEmpty = false;
    /// The tank the engine draws from.
    Ref<FuelTank> fuelTank;
    /// Engine speed in revolutions per minute; never reported below minRPM.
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

    void Fields(FieldVisitor& f) override;
};
