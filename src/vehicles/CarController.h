#pragma once
// The car controller of the vehicle physics package, on a land vehicle's root next to its
// Drivetrain: it reads the driver's input while the player sits in this vehicle's seat
// (throttle and brake on "Vertical", steering on "Horizontal", gear shifts on "ShiftUp" /
// "ShiftDown" with "Clutch" or the automatic clutch, the handbrake on "Jump"), steers and
// brakes the wheels, and moves the pedal, steering-wheel and lever meshes.
//
// The fields below are what the rest of the game sets or reads; the package's own tuning
// (wheels, steering, brakes, anti-roll bars, skid marks) sits beside them.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioClip;
class AudioSource;
class CarEnter;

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

    void Fields(FieldVisitor& f) override;

    /// Reads the preference "isAutoClutch" (on when above 0) into the automatic-clutch flag.
    void CheckAutoClutch();
    /// The automatic clutch is on.
    bool autoClutch() const { return autoClutch_; }
    /// Mean slip speed of the wheels on the ground, metres per second (drives the skid sound).
    float AverageSlipSpeed() const;

private:
    bool autoClutch_ = false;
};
