/*
 * Turns three readings into needle angles. Start keeps each needle's resting angles, and every
 * fixed step NeedleAngle maps a reading to an angle that Turn writes into the chosen axis. Each
 * instrument stands alone: without its source or needle, just that one stays still.
 */
#include "vehicles/Dashboard.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/FuelTank.h"

namespace {
Vector3 StartAngles(const Ref<Transform>& needle) { return needle ? needle->localEulerAngles() : Vector3(0); }
}  // namespace

void Dashboard::Fields(FieldVisitor& f) {
    f("carRigidbody", carRigidbody)("maxSpeed", maxSpeed)("speedMaxRotation", speedMaxRotation);
    f("speedMinRotation", speedMinRotation)("speed", speed)("speedNeedle", speedNeedle)("fuelTank", fuelTank);
    f("fuelNeedle", fuelNeedle)("fuelMaxRotation", fuelMaxRotation)("fuelMinRotation", fuelMinRotation);
    f("drivetrain", drivetrain)("rpmNeedle", rpmNeedle)("rpmMaxRotation", rpmMaxRotation);
    f("rpmMinRotation", rpmMinRotation)("axis", axis);
}

// The axis is used as an index into a Vector3 in Turn, so a value outside 0..2 has to be replaced
// before the first step.
void Dashboard::Awake() {
    const int a = static_cast<int>(axis);
    if (a < 0 || a > 2) {
        Log::Error("Dashboard on '{}': axis {} is no axis (0 XAxis, 1 YAxis, 2 ZAxis); using YAxis", gameObject().name,
                   a);
        axis = Axis::YAxis;
    }
}

void Dashboard::Start() {
    speedStart_ = StartAngles(speedNeedle);
    fuelStart_ = StartAngles(fuelNeedle);
    rpmStart_ = StartAngles(rpmNeedle);
}

void Dashboard::FixedUpdate() {
    // 3.6 turns m/s into km/h. At 25 m/s the reading is 90 of 200, a fraction of 0.45, and the
    // needle stands at -120 + 240 x 0.45 = -12 degrees. The length has no sign, so reversing also
    // reads upwards.
    if (const Rigidbody* rb = carRigidbody.get())
        Turn(speedNeedle.get(), speedStart_,
             NeedleAngle(glm::length(rb->velocity) * 3.6f, maxSpeed, speedMinRotation, speedMaxRotation));
    if (const FuelTank* tank = fuelTank.get())
        Turn(fuelNeedle.get(), fuelStart_,
             NeedleAngle(tank->fuelLevel, tank->tankSize, fuelMinRotation, fuelMaxRotation));
    if (const Drivetrain* d = drivetrain.get())
        Turn(rpmNeedle.get(), rpmStart_, NeedleAngle(d->rpm, d->maxRPM, rpmMinRotation, rpmMaxRotation));
}

// A zero full scale (an unset tank size) reads as empty rather than as a division by zero.
float Dashboard::NeedleAngle(float value, float fullScale, float minRotation, float maxRotation) {
    const float f = fullScale > 0 ? math::Clamp01(value / fullScale) : 0;
    return minRotation + (maxRotation - minRotation) * f;
}

void Dashboard::Turn(Transform* needle, const Vector3& start, float angle) const {
    if (!needle) return;
    // Built from the stored start rather than the current angles, since Euler angles read back
    // from a rotation can come out as a different triple.
    Vector3 e = start;
    e[static_cast<int>(axis)] = angle;
    needle->setLocalEulerAngles(e);
}

OUTSKIRTS_REGISTER_COMPONENT(Dashboard);
