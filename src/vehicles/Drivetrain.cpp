/*
 * Turns throttle and clutch settings into wheel torque once per fixed step and feeds wheel speed
 * back to the engine. FixedUpdate settles fuel and throttle first, then nets drive against
 * friction and hands the result to Couple, which advances omega_ and writes to the wheels. omega_
 * is the real engine speed; rpm is a floored figure derived from it afterwards, so the
 * calculations here read engineSpeed() instead. locked_ carries over between steps and decides
 * whether the clutch holds or slips.
 */
#include "vehicles/Drivetrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/FuelTank.h"

namespace {
constexpr float kRpmPerRadPerSecond = 9.5492966f;
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

void Drivetrain::Fields(FieldVisitor& f) {
    f("engineIsEnabled", engineIsEnabled)("fuelTankEmpty", fuelTankEmpty)("fuelTank", fuelTank)("rpm", rpm);
    f("minRPM", minRPM)("maxRPM", maxRPM)("ratio", ratio)("throttle", throttle)("throttleInput", throttleInput);
    f("exhaustSmoke", exhaustSmoke)("gear", gear);
    f("torqueCurve", torqueCurve)("gearRatios", gearRatios)("finalDriveRatio", finalDriveRatio);
    f("efficiency", efficiency)("engineInertia", engineInertia)("engineFriction", engineFriction);
    f("clutchCapacity", clutchCapacity)("autoClutchRPM", autoClutchRPM)("poweredWheels", poweredWheels);

    // Values the engine model cannot run with: refused at load rather than turned into NaN later.
    const std::string who = gameObject().name + ": ";
    if (!Finite(minRPM) || !Finite(maxRPM) || !(maxRPM > minRPM) || minRPM < 0)
        f.Reject("maxRPM", who + "maxRPM must be above minRPM (and both finite, minRPM not negative)");
    if (gearRatios.size() < 3)
        f.Reject("gearRatios", who + "the gearbox needs reverse, neutral and at least one forward gear");
    for (float r : gearRatios)
        if (!Finite(r) || r < 0) f.Reject("gearRatios", who + "gear ratios are finite and not negative");
    if (torqueCurve.empty()) f.Reject("torqueCurve", who + "the torque curve needs at least one point");
    // Strictly rising rpm keeps the divisor b.x - a.x in EngineTorque above zero.
    for (size_t i = 0; i < torqueCurve.size(); ++i)
        if (!Finite(torqueCurve[i].x) || !Finite(torqueCurve[i].y) ||
            (i > 0 && !(torqueCurve[i].x > torqueCurve[i - 1].x)))
            f.Reject("torqueCurve", who + "torque curve points are finite, with rising rpm");
    // The negated comparison also refuses NaN, for which every ordering test is false.
    if (!(engineInertia > 0) || !Finite(engineInertia))
        f.Reject("engineInertia", who + "the engine's inertia must be above 0");
    if (!(finalDriveRatio > 0) || !Finite(finalDriveRatio))
        f.Reject("finalDriveRatio", who + "the final drive ratio must be above 0");
}

// Flat beyond both ends of the curve, linear between points: with the default curve, 2000 rpm
// gives 80 + 30 * 1200 / 2400 = 95.
float Drivetrain::EngineTorque(float engineRpm) const {
    if (torqueCurve.empty()) return 0;
    if (engineRpm <= torqueCurve.front().x) return torqueCurve.front().y;
    for (size_t i = 1; i < torqueCurve.size(); ++i) {
        const Vector2 a = torqueCurve[i - 1], b = torqueCurve[i];
        if (engineRpm <= b.x) return a.y + (b.y - a.y) * (engineRpm - a.x) / (b.x - a.x);
    }
    return torqueCurve.back().y;
}

float Drivetrain::PeakTorque() const {
    float peak = 0;
    for (const Vector2& p : torqueCurve) peak = std::max(peak, p.y);
    return peak;
}

float Drivetrain::engineSpeed() const { return omega_ * kRpmPerRadPerSecond; }

bool Drivetrain::ShiftTo(int newGear) {
    newGear = std::clamp(newGear, 0, std::max(0, GearCount() - 1));
    if (newGear == gear) return false;
    gear = newGear;
    return true;
}

// Averages the powered wheels that still exist. Reverse flips the sign, so wheels rolling
// backwards give a positive engine speed; neutral's zero ratio gives 0.
float Drivetrain::GearboxRpm() const {
    float w = 0;
    int n = 0;
    for (const auto& r : poweredWheels)
        if (const WheelCollider* wheel = r.get()) {
            w += wheel->angularVelocity();
            ++n;
        }
    if (n == 0 || gear < 0 || gear >= GearCount()) return 0;
    const float g = gearRatios[static_cast<size_t>(gear)] * finalDriveRatio;
    return w / static_cast<float>(n) * (gear == 0 ? -g : g) * kRpmPerRadPerSecond;
}

void Drivetrain::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    const FuelTank* tank = fuelTank.get();
    // No tank fitted counts as fuelled, so a vehicle without its tank still drives.
    fuelTankEmpty = tank && tank->fuelLevel <= 0;
    const bool producing = IsProducingTorque();
    if (Object* smoke = exhaustSmoke.get(); smoke && smoke->activeSelf() != producing) smoke->SetActive(producing);

    const float real = engineSpeed();
    // At maxRPM the throttle shuts, so friction pulls the speed back down before torque returns.
    throttle = producing && real < maxRPM ? math::Clamp01(throttleInput) : 0;
    float drive = 0;
    if (producing) {
        // The idle governor opens the throttle a little as the engine sinks towards minRPM.
        const float idle = math::Clamp01((minRPM * 1.02f - real) / (0.1f * minRPM));
        // With minRPM 800, idle is 0 from 816 rpm up, 0.2 at 800 and 1 from 736 down, so a freshly
        // enabled engine spins up from rest without any throttle input.
        drive = std::max(throttle, idle) * EngineTorque(std::max(real, minRPM));
    }
    // Grows with speed: 15 at half of maxRPM with the default 30, and at most 45 however far the
    // wheels overspeed the engine.
    const float friction = engineFriction * std::min(real / maxRPM, 1.5f);
    Couple(drive - friction, dt);
    const float now = engineSpeed();
    // EngineStalling tests rpm == minRPM exactly, so the floor must yield minRPM itself.
    rpm = engineIsEnabled ? std::max(now, minRPM) : now;
}

void Drivetrain::Couple(float engineTorque, float dt) {
    const float inertia = std::max(engineInertia, 1e-3f);
    const bool inGear = gear >= 0 && gear < GearCount() && gear != 1;
    const float g = inGear ? gearRatios[static_cast<size_t>(gear)] * finalDriveRatio : 0;
    ratio = g;
    const float signedRatio = gear == 0 ? -g : g;
    const float gearboxOmega = GearboxRpm() / kRpmPerRadPerSecond;
    const float capacity = math::Clamp01(clutch) * clutchCapacity * PeakTorque();
    // Neutral or a fully released clutch: the engine spins freely, and the zero torque still goes
    // out below, clearing what the wheels had from the last step.
    if (g <= 0 || capacity <= 0) {
        locked_ = false;
        clutchTorque_ = 0;
        omega_ += engineTorque / inertia * dt;
    } else if (locked_ && std::abs(engineTorque) <= capacity) {
        // Held: engine and gearbox turn as one; the wheels carry the engine's inertia
        // (drivenInertia), so the engine's torque passes straight on.
        clutchTorque_ = engineTorque;
        omega_ = gearboxOmega;
    } else {
        // Slipping: the clutch passes its capacity towards the slower side, and holds once the
        // two sides meet.
        const float slip = omega_ - gearboxOmega;
        // With equal speeds the clutch passes the engine's own torque, up to its capacity.
        clutchTorque_ = slip > 0 ? capacity : slip < 0 ? -capacity : math::Clamp(engineTorque, -capacity, capacity);
        const float next = omega_ + (engineTorque - clutchTorque_) / inertia * dt;
        // A zero or reversed speed difference means the two sides met within this step; snapping
        // to the gearbox speed stops the slip from overshooting back and forth.
        locked_ = (next - gearboxOmega) * slip <= 0;
        omega_ = locked_ ? gearboxOmega : next;
    }
    if (!std::isfinite(omega_)) omega_ = 0;
    // An engine does not turn backwards: dragged that way it holds, as a car left in gear does.
    omega_ = std::max(omega_, 0.0f);

    int n = 0;
    for (const auto& r : poweredWheels) n += r.get() ? 1 : 0;
    if (n == 0) return;
    const float perWheel = clutchTorque_ * signedRatio * efficiency / static_cast<float>(n);
    // Inertia seen through a gear grows with the ratio squared: 0.2 at a total ratio of 4 is 3.2,
    // or 1.6 for each of two wheels.
    const float reflected = locked_ ? inertia * g * g / static_cast<float>(n) : 0;
    for (const auto& r : poweredWheels)
        if (WheelCollider* wheel = r.get()) {
            wheel->motorTorque = std::isfinite(perWheel) ? perWheel : 0;
            wheel->drivenInertia = reflected;
        }
}

OUTSKIRTS_REGISTER_COMPONENT(Drivetrain);
