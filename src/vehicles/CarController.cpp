/*
 * Turns the driver's input into wheel, clutch and drag forces and poses the visible parts to
 * match. Update reads the input into normalised steering, brake and pedal values; FixedUpdate
 * hands these to the drivetrain, the wheel colliders and the body; LateUpdate copies the wheel
 * poses to the models. The wheels are served even with nobody at the wheel, so a handbrake left on
 * keeps holding.
 */
#include "vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "player/FirstPersonMovement.h"
#include "vehicles/CarEnter.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/Vehicle.h"

namespace {
constexpr float kAirDensity = 1.29f;  // kg/m³
}  // namespace

void CarWheel::Fields(FieldVisitor& f) {
    f("collider", collider)("steer", steer)("handbrake", handbrake)("model", model);
}

void CarController::Fields(FieldVisitor& f) {
    f("carEnter", carEnter)("isMotorcycle", isMotorcycle)("handbrakeIsOn", handbrakeIsOn);
    f("effectsSounds", effectsSounds)("handbrakeOn", handbrakeOn)("handbrakeOff", handbrakeOff);
    f("wheels", wheels)("maxSteerAngle", maxSteerAngle)("steerSpeed", steerSpeed);
    f("steerFalloffSpeed", steerFalloffSpeed)("brakeTorque", brakeTorque)("handbrakeTorque", handbrakeTorque);
    f("clutchTime", clutchTime)("autoShiftTime", autoShiftTime)("centerOfMass", centerOfMass)("dragArea", dragArea);
    f("steeringWheel", steeringWheel)("throttlePedal", throttlePedal)("brakePedal", brakePedal);
    f("clutchPedal", clutchPedal)("handbrakeLever", handbrakeLever)("steeringWheelAngle", steeringWheelAngle);
    f("steeringWheelAxis", steeringWheelAxis)("pedalAngle", pedalAngle)("leverOnAngle", leverOnAngle)("leverOffAngle",
                                                                                                      leverOffAngle);

    const std::string who = gameObject().name + ": ";
    // A controller on its own (a test rig, a lever's target) may go without; a vehicle may not.
    if (wheels.empty() && gameObject().GetComponent<Vehicle>())
        f.Reject("wheels", who + "a vehicle needs at least one wheel");
    // Written as a negated comparison so that NaN is rejected too. ReadDriver divides by this
    // value.
    if (!(steerFalloffSpeed > 0) || !std::isfinite(steerFalloffSpeed))
        f.Reject("steerFalloffSpeed", who + "steerFalloffSpeed must be above 0");
    // One check covers all three: a NaN or an infinity in any component leaves the sum not finite.
    if (!std::isfinite(centerOfMass.x + centerOfMass.y + centerOfMass.z))
        f.Reject("centerOfMass", who + "the centre of mass must be finite");
}

void CarController::Awake() {
    drivetrain_ = GetComponent<Drivetrain>();
    body_ = GetComponent<Rigidbody>();
    if (Rigidbody* rb = body_.get()) rb->setCenterOfMass(centerOfMass);
    CheckAutoClutch();
}

void CarController::Start() { PoseMeshes(); }

// Keeps a copy of the preference, so a change made later counts only after this is called again.
void CarController::CheckAutoClutch() { autoClutch_ = Preferences::GetInt("isAutoClutch", 0) > 0; }

// Both flags are needed: the player's says they sit in some car, the seat's that it is this one.
bool CarController::IsDriven() const {
    const CarEnter* seat = carEnter.get();
    const FirstPersonMovement* player = seat ? seat->player.get() : nullptr;
    return player && player->isSittingInCar && seat->playerIsSitting;
}

// Signed: negative when rolling backwards, 0 without a body.
float CarController::SpeedAlong() const {
    const Rigidbody* rb = body_.get();
    return rb ? glm::dot(rb->velocity, transform().forward()) : 0;
}

void CarController::Update() {
    ReadDriver();
    PoseMeshes();
}

void CarController::ReadDriver() {
    const CarEnter* seat = carEnter.get();
    FirstPersonMovement* player = seat ? seat->player.get() : nullptr;
    Drivetrain* dt = drivetrain_.get();
    const bool driven = IsDriven();
    if (player && !player->isSittingInCar)
        if (Text* label = player->gearText.get(); label && !label->text.empty()) label->text.clear();
    // Throttle and brake are released when the driver leaves. The steering keeps its last
    // position, and the handbrake its state.
    if (!driven) {
        if (dt) dt->throttleInput = 0;
        brake_ = 0;
        return;
    }
    // An empty label marks a driver who has just sat down, so the gear is written once here and
    // afterwards by Shift.
    if (player && dt)
        if (Text* label = player->gearText.get(); label && label->text.empty()) {
            label->gameObject().SetActive(true);
            player->ChangeGear(dt->gear);
        }

    const float frame = Time::deltaTime();
    const float vertical = math::Clamp(Input::GetAxis("Vertical"), -1, 1);
    // One axis serves both pedals: 0.6 is throttle 0.6 and no brake, -0.6 the reverse.
    if (dt) dt->throttleInput = std::max(0.0f, vertical);
    brake_ = std::max(0.0f, -vertical);

    // Steering: less lock and a slower hand at speed, so the car stays drivable on a key press.
    const float slow = 1 + std::abs(SpeedAlong()) / steerFalloffSpeed;
    // At a speed equal to steerFalloffSpeed, slow is 2, so a fully held key asks for half the
    // lock.
    const float target = math::Clamp(Input::GetAxis("Horizontal"), -1, 1) / slow;
    // steer_ is a share of the full lock, so the rate is divided by maxSteerAngle: 90 per second
    // with a lock of 30 goes from centre to full in a third of a second at standstill.
    const float step = steerSpeed / std::max(maxSteerAngle, 1e-3f) / slow * frame;
    steer_ += math::Clamp(target - steer_, -step, step);

    const bool clutchHeld = Input::GetButton("Clutch");
    // Gears change when the button is released, and without the automatic clutch only while the
    // pedal is held.
    if (Input::GetButtonUp("ShiftUp") && (clutchHeld || autoClutch_)) Shift(+1);
    if (Input::GetButtonUp("ShiftDown") && (clutchHeld || autoClutch_)) Shift(-1);
    if (Input::GetButtonUp("Jump")) SetHandbrake(!handbrakeIsOn);

    // The manual pedal: down at once, up over clutchTime.
    const float up = clutchTime > 0 ? frame / clutchTime : 1;
    // A clutchTime of 0 lets the pedal up in a single frame.
    clutchPedal_ = clutchHeld ? 1 : std::max(0.0f, clutchPedal_ - up);
    shiftTimer_ = std::max(0.0f, shiftTimer_ - frame);
}

void CarController::Shift(int by) {
    Drivetrain* dt = drivetrain_.get();
    // A shift the drivetrain refuses starts no timer and leaves the gear display alone.
    if (!dt || !dt->ShiftTo(dt->gear + by)) return;
    if (autoClutch_) shiftTimer_ = autoShiftTime;
    if (FirstPersonMovement* player = carEnter ? carEnter->player.get() : nullptr) player->ChangeGear(dt->gear);
}

void CarController::SetHandbrake(bool on) {
    // Asking for the state it already has must not play the lever sound again.
    if (on == handbrakeIsOn) return;
    handbrakeIsOn = on;
    if (AudioSource* fx = effectsSounds.get())
        if (const auto& clip = on ? handbrakeOn : handbrakeOff) fx->PlayOneShot(clip);
}

void CarController::FixedUpdate() {
    if (Drivetrain* dt = drivetrain_.get()) {
        if (autoClutch_) {
            // A centrifugal clutch: out at idle, in as the engine pulls away; out during a shift.
            const float span = std::max(dt->autoClutchRPM - dt->minRPM, 1.0f);
            // With minRPM 800 and autoClutchRPM 1800, an engine at 1300 gives a half-closed
            // clutch. The span is at least 1, so equal settings cannot divide by zero.
            dt->clutch = shiftTimer_ > 0 ? 0 : math::Clamp01((dt->engineSpeed() - dt->minRPM) / span);
        } else {
            // The pedal and the clutch run opposite ways: a pedal fully down (1) is a clutch fully
            // open (0).
            dt->clutch = 1 - clutchPedal_;
        }
    }
    ApplyToWheels();
    if (Rigidbody* rb = body_.get(); rb && !rb->isKinematic) {
        const float v = glm::length(rb->velocity);
        // Air drag grows with the square of the speed: velocity times its own length gives v²
        // against the motion. A dragArea of 0.7 at 20 m/s makes about 181 N.
        if (v > 0.01f) rb->AddForce(rb->velocity * (-0.5f * kAirDensity * dragArea * v));
    }
}

void CarController::ApplyToWheels() {
    const float angle = steer_ * maxSteerAngle;
    for (CarWheel& w : wheels) {
        WheelCollider* c = w.collider.get();
        if (!c) continue;
        // A wheel taken off the car (its tyre model hidden by the mount) holds nothing up.
        const bool fitted = !w.model || w.model->gameObject().activeInHierarchy();
        // Set only on a change, so a wheel that stays on or off is not switched again every step.
        if (c->enabled() != fitted) c->setEnabled(fitted);
        if (w.steer) c->steerAngle = angle;
        float torque = brake_ * brakeTorque;
        // Adds to the foot brake, so both together brake harder than either alone.
        if (w.handbrake && handbrakeIsOn) torque += handbrakeTorque;
        c->brakeTorque = torque;
    }
}

void CarController::LateUpdate() {
    for (CarWheel& w : wheels) {
        const WheelCollider* c = w.collider.get();
        Transform* model = w.model.get();
        if (!c || !model) continue;
        Vector3 p;
        // The pose comes from the collider, so the model shows the suspension travel, steering and
        // spin that the physics worked out.
        Quaternion q;
        c->GetWorldPose(p, q);
        // Putting a tyre again where it stands would still count as a move for the tyre and its
        // bolts, and the physics would then look at every bolt trigger's pairs and parts anew.
        if (w.placedModel == model && w.placedVersion == model->version() && w.placedPosition == p &&
            w.placedRotation == q)
            continue;
        model->SetPositionAndRotation(p, q);
        w.placedModel = model;
        // Read after the move, so that this move does not look like someone else's next frame. A
        // model moved or swapped from outside fails the comparison and is placed again.
        w.placedVersion = model->version();
        w.placedPosition = p;
        w.placedRotation = q;
    }
}

// Uses the smoothed steering and pedal values rather than raw input. Start calls it too, so the
// lever shows the loaded handbrake state before the first Update.
void CarController::PoseMeshes() {
    const Drivetrain* dt = drivetrain_.get();
    const auto tilt = [](Ref<Transform>& t, const Vector3& euler) {
        if (Transform* x = t.get()) x->setLocalEulerAngles(euler);
    };
    if (Transform* wheel = steeringWheel.get())
        wheel->setLocalRotation(math::AngleAxis(steer_ * steeringWheelAngle, math::Normalized(steeringWheelAxis)));
    tilt(throttlePedal, {(dt ? dt->throttleInput : 0) * pedalAngle, 0, 0});
    tilt(brakePedal, {brake_ * pedalAngle, 0, 0});
    tilt(clutchPedal, {clutchPedal_ * pedalAngle, 0, 0});
    tilt(handbrakeLever, {handbrakeIsOn ? leverOnAngle : leverOffAngle, 0, 0});
}

// Averages over the wheels on the ground only: two grounded wheels slipping at 1 and 3 give 2,
// however many hang in the air. With none on the ground the result is 0.
float CarController::AverageSlipSpeed() const {
    float sum = 0;
    int n = 0;
    for (const CarWheel& w : wheels)
        if (const WheelCollider* c = w.collider.get(); c && c->isGrounded()) {
            sum += c->slipSpeed();
            ++n;
        }
    return n ? sum / static_cast<float>(n) : 0;
}

OUTSKIRTS_REGISTER_COMPONENT(CarController);
