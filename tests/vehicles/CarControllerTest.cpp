#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "vehicles/AntiRollBar.h"
#include "vehicles/VehicleScene.h"

// The three vehicles of the game scene, driven by the scripted driver on a flat, level ground.
namespace {
struct Figures {
    const char* name;
    float targetKmh;               // accelerate from rest to this speed ...
    float minSeconds, maxSeconds;  // ... within this time
    float minTopKmh, maxTopKmh;
    float shiftRpmShare;         // shift up at this share of maxRPM
    float minRadius, maxRadius;  // the circle at full lock and walking pace
    float minBrake, maxBrake;    // metres to stop from 60 km/h
    float minUp;                 // the lowest the body's up axis may dip (cosine of the tilt)
};
constexpr float kKmh = 3.6f;
}  // namespace

class DrivingTest : public VehicleScene {
protected:
    float Upright(const std::string& name) { return vehicle(name).transform().up().y; }

    /// Full throttle, shifting up near the red line, until `kmh` (or `seconds` run out).
    /// Returns the seconds it took; tracks the lowest uprightness and the gears used.
    float AccelerateTo(const Figures& f, float kmh, float seconds) {
        Drivetrain& dt = drive(f.name);
        Hold("Vertical", 1);
        float t = 0, mark = 0, markSpeed = -1;
        while (t < seconds && speed(f.name) * kKmh < kmh) {
            if (t - mark > 5) {  // stopped gaining: that is the top speed
                if (speed(f.name) - markSpeed < 0.1f) break;
                mark = t;
                markSpeed = speed(f.name);
            }
            if (dt.clutch > 0.99f && dt.engineSpeed() > f.shiftRpmShare * dt.maxRPM && dt.gear + 1 < dt.GearCount()) {
                Hold("Vertical", 0);
                Shift(+1);
                Hold("Vertical", 1);
                t += 4.0f / 60;
                ++shifts;
            }
            RunFrames(1);
            t += 1.0f / 60;
            lowestUp = std::min(lowestUp, Upright(f.name));
        }
        return t;
    }
    int shifts = 0;
    float lowestUp = 1;
};

const Figures kVehicles[] = {
    {"Sedan", 100, 11, 16, 130, 150, 0.9f, 4, 15, 15, 25, 0.95f},
    {"Fuel tanker", 60, 12, 20, 80, 120, 0.92f, 6, 25, 15, 35, 0.95f},
    {"Motorbike", 60, 3, 12, 80, 125, 0.92f, 3, 20, 10, 30, 0.6f},
};

TEST_F(DrivingTest, eachVehicleAcceleratesShiftsReachesItsTopSpeedBrakesAndTurnsUpright) {
    for (const Figures& f : kVehicles) {
        SCOPED_TRACE(f.name);
        LoadAsset("Game");
        player = scene().Find("Player");
        move = player->GetComponent<FirstPersonMovement>();
        AddTestGround();
        PlaceOnTestGround(f.name, 0, -4900);
        GetIn(f.name);
        ASSERT_TRUE(move->isSittingInCar);
        EXPECT_FALSE(car(f.name).handbrakeIsOn);
        Shift(+1);
        ASSERT_EQ(drive(f.name).gear, 2) << "first gear";
        shifts = 0;
        lowestUp = 1;

        const float t = AccelerateTo(f, f.targetKmh, 60);
        EXPECT_GE(t, f.minSeconds) << "0-" << f.targetKmh << " km/h";
        EXPECT_LE(t, f.maxSeconds) << "0-" << f.targetKmh << " km/h";
        AccelerateTo(f, 400, 90);  // on until it stops gaining
        const float top = speed(f.name) * kKmh;
        EXPECT_GE(top, f.minTopKmh) << "top speed";
        EXPECT_LE(top, f.maxTopKmh) << "top speed";
        EXPECT_GE(shifts, 2);
        EXPECT_GE(lowestUp, f.minUp) << "stays upright at full throttle";
        std::printf("%s: 0-%.0f km/h in %.1f s, top %.0f km/h\n", f.name, f.targetKmh, t, top);

        // Braking from 60 km/h: clutch down, full brake.
        Hold("Vertical", 0);
        PlaceOnTestGround(f.name, 0, -4900);  // the seated player comes along
        drive(f.name).ShiftTo(2);
        AccelerateTo(f, 60, 40);
        Hold("Vertical", -1);
        Press("Clutch", true);
        const Vector3 from = vehicle(f.name).transform().position();
        RunSeconds(8);
        const float stop = glm::length(vehicle(f.name).transform().position() - from);
        EXPECT_NEAR(speed(f.name), 0, 0.05f);
        EXPECT_GE(stop, f.minBrake) << "stopping distance from 60 km/h";
        EXPECT_LE(stop, f.maxBrake) << "stopping distance from 60 km/h";
        std::printf("%s: 60-0 km/h in %.1f m\n", f.name, stop);
        Press("Clutch", false);

        // A circle at full right lock, at a walking pace in first gear.
        Hold("Vertical", 0);
        drive(f.name).ShiftTo(2);
        Hold("Horizontal", 1);
        Hold("Vertical", 0.35f);
        RunSeconds(6);
        lowestUp = 1;
        float leanSum = 0;
        int samples = 0;
        for (int i = 0; i < 180; ++i) {
            RunFrames(1);
            lowestUp = std::min(lowestUp, Upright(f.name));
            if (auto* bar = vehicle(f.name).GetComponent<AntiRollBar>(); bar && bar->keepUpright) {
                leanSum += bar->Lean();
                ++samples;
            }
        }
        const float yawRate = body(f.name).angularVelocity.y;
        const float radius = std::abs(speed(f.name) / yawRate);
        EXPECT_GT(yawRate, 0) << "turns right";
        EXPECT_GE(radius, f.minRadius) << "turning circle";
        EXPECT_LE(radius, f.maxRadius) << "turning circle";
        EXPECT_GE(lowestUp, f.minUp) << "upright in the turn";
        if (samples) {
            EXPECT_GT(leanSum / samples, 2) << "leans into the right turn";
        }
        std::printf("%s: circle radius %.1f m at %.1f km/h\n", f.name, radius, speed(f.name) * kKmh);
        Hold("Horizontal", 0);
        Hold("Vertical", 0);
    }
}

TEST_F(DrivingTest, theControllerTakesInputOnlyFromItsSeatedDriverAndClearsTheGearLabelOtherwise) {
    AddTestGround();
    PlaceOnTestGround("Sedan", 0, -900);
    Text* label = move->gearText.get();
    ASSERT_NE(label, nullptr);
    label->text = "Gear: 3";
    StepIntoZone("Sedan");  // in the zone, not seated: no driving, the label goes
    drive("Sedan").engineIsEnabled = true;
    Hold("Vertical", 1);
    RunSeconds(0.5f);
    EXPECT_EQ(drive("Sedan").throttleInput, 0);
    EXPECT_EQ(label->text, "");
    Hold("Vertical", 0);

    StepIntoZone("Sedan");  // the player walked on with "Vertical"
    Tap("Action");
    ASSERT_TRUE(move->isSittingInCar);
    RunFrames(2);
    EXPECT_EQ(label->text, "Gear: N");
    Tap("ShiftUp");  // no clutch, no automatic clutch: stays in neutral
    EXPECT_EQ(drive("Sedan").gear, 1);
    Shift(+1);
    EXPECT_EQ(label->text, "Gear: 1");
    Shift(-1);
    Shift(-1);
    EXPECT_EQ(label->text, "Gear: R");
    Shift(-1);  // nothing below reverse
    EXPECT_EQ(drive("Sedan").gear, 0);

    // With the automatic clutch shifts need no clutch.
    Preferences::SetInt("isAutoClutch", 1);
    car("Sedan").CheckAutoClutch();
    Tap("ShiftUp");
    EXPECT_EQ(drive("Sedan").gear, 1);
    Preferences::SetInt("isAutoClutch", 0);
    car("Sedan").CheckAutoClutch();
    EXPECT_FALSE(car("Sedan").autoClutch());
}

TEST_F(DrivingTest, jumpTogglesTheHandbrakeOnReleaseAndTheLeverFollows) {
    CarController& c = car("Sedan");
    StepIntoZone("Sedan");
    Tap("Action");
    ASSERT_TRUE(c.handbrakeIsOn);  // parked with it set
    Transform* lever = c.handbrakeLever.get();
    ASSERT_NE(lever, nullptr);
    Press("Jump", true);
    RunFrames(2);
    EXPECT_TRUE(c.handbrakeIsOn) << "held, not yet released";
    Press("Jump", false);
    RunFrames(1);
    EXPECT_FALSE(c.handbrakeIsOn);
    const float off = lever->localEulerAngles().x;
    Tap("Jump");
    EXPECT_TRUE(c.handbrakeIsOn);
    EXPECT_GT(std::abs(std::remainder(lever->localEulerAngles().x - off, 360.0f)), 20) << "the lever moved";
}

TEST_F(DrivingTest, theEngineMakesTorqueAndSmokeOnlyWhileEnabledAndFuelledAndNeverReportsBelowIdle) {
    AddTestGround();
    PlaceOnTestGround("Sedan", 0, -900);
    GetIn("Sedan");
    Drivetrain& dt = drive("Sedan");
    Object* smoke = dt.exhaustSmoke.get();
    ASSERT_NE(smoke, nullptr);
    RunSeconds(1);
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_NEAR(dt.rpm, dt.minRPM, 0.05f * dt.minRPM) << "idles";
    // In first gear with the brake on and the clutch up the engine is dragged down to a stall:
    // the reported speed sits at exactly minRPM.
    Hold("Vertical", -1);
    Shift(+1);
    RunSeconds(1);
    EXPECT_EQ(dt.rpm, dt.minRPM);
    EXPECT_LT(dt.engineSpeed(), dt.minRPM);
    EXPECT_GT(dt.ratio, 0);
    Hold("Vertical", 0);

    dt.engineIsEnabled = false;
    RunSeconds(0.1f);
    EXPECT_FALSE(smoke->activeSelf());
    Shift(-1);
    Hold("Vertical", 1);
    RunSeconds(1);
    EXPECT_EQ(dt.throttle, 0);
    EXPECT_LT(std::abs(speed("Sedan")), 0.05f) << "no torque with the engine off";
}

TEST_F(DrivingTest, theWheelsAndTheSteeringWheelTurnTheWayTheCarSteers) {
    AddTestGround();
    PlaceOnTestGround("Sedan", 0, 0);
    StepIntoZone("Sedan");
    Tap("Action");
    ASSERT_TRUE(move->isSittingInCar);
    CarController& c = car("Sedan");
    const Transform& body = vehicle("Sedan").transform();
    Transform* wheel = c.steeringWheel.get();
    ASSERT_NE(wheel, nullptr);
    // The rim point that is on top while the wheel is straight, followed as it turns.
    Vector3 rim(0);
    for (int k = 0; k < 32; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 32;
        const Vector3 p(0.18f * std::cos(a), 0.18f * std::sin(a), 0);
        if (body.InverseTransformPoint(wheel->TransformPoint(p)).y >
            body.InverseTransformPoint(wheel->TransformPoint(rim)).y)
            rim = p;
    }
    const auto top = [&] { return body.InverseTransformPoint(wheel->TransformPoint(rim)); };
    const Vector3 rest = top();
    Hold("Horizontal", 1);
    RunSeconds(1);
    EXPECT_GT(c.steer(), 0.9f);
    EXPECT_GT(top().x, rest.x + 0.05f) << "the top of the wheel goes right: clockwise to the driver";
    for (const CarWheel& w : c.wheels)
        if (w.steer) {
            EXPECT_GT(w.collider->steerAngle, 20);
            const Vector3 ahead = body.InverseTransformDirection(w.model->rotation() * Vector3(0, 0, 1));
            EXPECT_GT(ahead.x, 0.3f) << "the tyre mesh points right";
        }
    Hold("Horizontal", 0);
}
