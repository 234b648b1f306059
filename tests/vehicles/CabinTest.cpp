// The cabin's needles, the handbrake lever and the engine and skid sound on a stand-in vehicle.
#include "engine/physics/Rigidbody.h"
#include "vehicles/CarController.h"
#include "vehicles/Dashboard.h"
#include "vehicles/FuelTank.h"
#include "vehicles/Handbrake.h"
#include "vehicles/VehicleRig.h"

class Cabin : public VehicleRig {};

TEST_F(Cabin, eachNeedleTurnsAboutItsAxisInProportionAndKeepsItsOtherAngles) {
    struct Case {
        Dashboard::Axis axis;
        int index;
    };
    for (Case c : {Case{Dashboard::Axis::XAxis, 0}, Case{Dashboard::Axis::YAxis, 1}, Case{Dashboard::Axis::ZAxis, 2}}) {
        // Every object is built inactive and switched on together below, after the dashboard has
        // all its references.
        Object& body = Inactive("Body");
        auto& rb = body.AddComponent<Rigidbody>();
        rb.isKinematic = true;
        Object& tankObject = Inactive("Tank");
        auto& tank = tankObject.AddComponent<FuelTank>();
        tank.tankSize = 40;
        // 10 of 40 litres is a quarter, so the fuel needle belongs at -90 + 0.25 * 180 = -45.
        tank.fuelLevel = 10;
        Object& panel = Inactive("Panel");
        // Three different angles, so that a needle turning about the wrong axis or losing one of
        // its other angles gives a different rotation.
        const Vector3 start(10, 20, 30);
        auto needle = [&](const char* name) {
            Object& n = scene().CreateObject(name, &panel.transform());
            n.transform().setLocalEulerAngles(start);
            return &n.transform();
        };
        auto& dash = panel.AddComponent<Dashboard>();
        dash.axis = c.axis;
        dash.carRigidbody = &rb;
        dash.fuelTank = &tank;
        dash.drivetrain = drivetrain;
        dash.speedNeedle = needle("Speed");
        dash.fuelNeedle = needle("Fuel");
        dash.rpmNeedle = needle("Revs");
        dash.fuelMinRotation = -90;
        dash.fuelMaxRotation = 90;
        for (Object* o : {&body, &tankObject, &panel}) o->SetActive(true);
        // The new components get a frame to start with the needles at their initial angles before
        // the readings change.
        RunFrames(1);
        // Above full scale on purpose: the expected 120 is the end of the dial, not an angle in
        // proportion to the revs.
        drivetrain->rpm = 9000;
        rb.velocity = Vector3(0, 0, 0);
        RunFrames(3);
        // Compared as rotations: Euler angles read back in another but equal form past 90 on x.
        auto expect = [&](Transform* t, float angle, const char* what) {
            // Only the driven axis is replaced; the other two must still hold the starting angles.
            Vector3 e = start;
            e[c.index] = angle;
            EXPECT_LT(math::Angle(t->localRotation(), math::Euler(e)), 0.05f) << what << " about axis " << c.index;
        };
        expect(dash.fuelNeedle.get(), -45, "a quarter full");
        expect(dash.rpmNeedle.get(), 120, "past the red line the needle stops at full scale");
        expect(dash.speedNeedle.get(), -120, "at rest");
        // Each axis gets a fresh panel, since the needles of this one have already been turned.
        Destroy(&panel);
        Destroy(&body);
        Destroy(&tankObject);
        RunFrames(1);
    }
    // Half of full scale lands midway: -120 + 0.5 * 240 = 0. A full scale of zero has no
    // proportion to work out, so the lower end is returned.
    EXPECT_FLOAT_EQ(Dashboard::NeedleAngle(100, 200, -120, 120), 0);
    EXPECT_FLOAT_EQ(Dashboard::NeedleAngle(5, 0, -120, 120), -120) << "no full scale reads as empty";
}

TEST_F(Cabin, theLeverTogglesTheHandbrakeWithItsSounds) {
    Object& lever = Control("Handbrake lever");
    auto& controller = rig->AddComponent<CarController>();
    auto& fx = rig->AddComponent<AudioSource>();
    fx.playOnAwake = false;
    controller.effectsSounds = &fx;
    controller.handbrakeOn = Tone("on", 0.3f);
    controller.handbrakeOff = Tone("off", 0.3f);
    // The lever holds no state of its own here; the checks read the handbrake from the controller
    // it points to.
    lever.AddComponent<Handbrake>().car = &controller;
    Activate(lever);
    // The handbrake starts released, so three clicks set it, release it and set it again.
    for (bool set : {true, false, true}) {
        // The tones last 0.3 s, so the one from the previous click could still be sounding;
        // stopping it ties isPlaying to this click.
        fx.Stop();
        Click();
        EXPECT_EQ(controller.handbrakeIsOn, set);
        EXPECT_TRUE(fx.isPlaying());
    }
}

TEST_F(Cabin, theEngineLoopFollowsRevolutionsAndThrottle) {
    struct Case {
        float rpm, throttle, pitch, volume;
    };
    sounds->StartEngine();
    // Both follow straight lines. Pitch goes from 0.5 at rest to 1.8 at 6000, so 3000 gives 0.5 +
    // 1.3 / 2 = 1.15; volume goes from 0.4 to 1 with the throttle, so half throttle gives 0.7.
    for (Case c : {Case{0, 0, 0.5f, 0.4f}, Case{3000, 0.5f, 1.15f, 0.7f}, Case{6000, 1, 1.8f, 1}}) {
        drivetrain->rpm = c.rpm;
        drivetrain->throttle = c.throttle;
        RunFrames(1);
        EXPECT_NEAR(engineSource->pitch, c.pitch, 1e-4);
        EXPECT_NEAR(engineSource->volume, c.volume, 1e-4);
    }
    EXPECT_TRUE(engineSource->isPlaying());
    EXPECT_TRUE(engineSource->loop);
    sounds->StopEngine();
    EXPECT_FALSE(engineSource->isPlaying());
}
