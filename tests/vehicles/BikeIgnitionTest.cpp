// The motorbike's kick starter and stop button on a stand-in bike in the game scene.
#include "vehicles/BikeIgnition.h"
#include "vehicles/BikeStopEngine.h"
#include "vehicles/VehicleRig.h"

class KickStarter : public VehicleRig {
protected:
    // Builds a lever with its own effects source and wires it fully before Activate, so the
    // component has its references when its lifecycle calls begin.
    BikeIgnition& MakeKick(float chance) {
        Object& lever = Control("Kick lever");
        auto& fx = lever.AddComponent<AudioSource>();
        fx.playOnAwake = false;
        auto& kick = lever.AddComponent<BikeIgnition>();
        kick.car = drivetrain;
        kick.sounds = sounds;
        kick.engineSounds = &fx;
        kick.startSound = Tone("kick", 0.1f);
        kick.stopSound = Tone("stop", 0.1f);
        kick.startChance = chance;
        kick.angle = 60;
        Activate(lever);
        return kick;
    }
    /// Clicks the lever and waits for the kick to end; whether the engine runs then.
    bool Kick(BikeIgnition& kick) {
        Click();
        // A refused click leaves isStarting false, so the wait ends at once and the result is
        // whatever state the engine was already in.
        FramesUntil([&] { return !kick.isStarting; });
        return kick.isStarted;
    }
};

TEST_F(KickStarter, aKickSwingsTheLeverDownAndBackAndCatchesWithItsChance) {
    BikeIgnition& sure = MakeKick(1);
    Click();
    float deepest = 0;
    // The condition also serves as a per-frame probe: it records the lever's largest angle on the
    // way to the end of the kick.
    const int frames = FramesUntil([&] {
        deepest = std::max(deepest, sure.transform().localEulerAngles().x);
        return !sure.isStarting;
    });
    // 0.25 s is 15 frames and 0.2 s is 12, together 27; the tolerance of 2 allows for where the
    // click falls.
    EXPECT_NEAR(frames, 27, 2) << "a quarter of a second down, a fifth back";
    EXPECT_NEAR(deepest, 60, 0.01);
    EXPECT_NEAR(sure.transform().localEulerAngles().x, 0, 0.01);
    EXPECT_TRUE(sure.isStarted);
    EXPECT_TRUE(drivetrain->engineIsEnabled);
    EXPECT_TRUE(engineSource->isPlaying());
    // The old lever is removed before another is made, so that a click has one lever to meet.
    Destroy(&sure.gameObject());
    RunFrames(2);

    BikeIgnition& never = MakeKick(0);
    // The sure kick left the engine running; sound and drivetrain are reset by hand because its
    // ignition is gone.
    sounds->StopEngine();
    drivetrain->engineIsEnabled = false;
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(Kick(never));
    Destroy(&never.gameObject());
    RunFrames(2);

    BikeIgnition& even = MakeKick(0.5f);
    int caught = 0;
    for (int k = 0; k < 40; ++k) {
        caught += Kick(even);
        // Without this stop, isStarted would stay true after the first catch and later kicks would
        // be counted as successes.
        even.StopEngine();
    }
    // 40 kicks at one half average 20 catches with a standard deviation of about 3.2, so 11 to 29
    // leaves roughly three deviations on each side.
    EXPECT_GT(caught, 10);
    EXPECT_LT(caught, 30);
}

TEST_F(KickStarter, aDryTankRefusesTheKickAndARunningEngineCanBeKickedAgain) {
    BikeIgnition& kick = MakeKick(1);
    drivetrain->fuelTankEmpty = true;
    Click();
    EXPECT_FALSE(kick.isStarting);
    drivetrain->fuelTankEmpty = false;
    ASSERT_TRUE(Kick(kick));
    // Lets the loop play on past its start, so the position check at the end can tell a restart
    // from a loop that simply went on.
    RunSeconds(0.3f);
    Click();
    EXPECT_TRUE(kick.isStarting);
    EXPECT_TRUE(Kick(kick));
    EXPECT_LT(engineSource->time(), 0.2f) << "the engine loop starts again from its beginning";
}

TEST_F(KickStarter, theStopButtonAndATwoSecondStallStopTheEngine) {
    BikeIgnition& kick = MakeKick(1);
    Object& button = Control("Stop button", 1.0f);
    button.transform().setPosition(button.transform().position() + Vector3(0, 5, 0));  // out of the way
    auto& stop = button.AddComponent<BikeStopEngine>();
    stop.ignition = &kick;
    Activate(button);
    ASSERT_TRUE(Kick(kick));
    // Called directly, because the button was moved out of the click's reach.
    stop.Action();
    EXPECT_FALSE(kick.isStarted);
    EXPECT_FALSE(drivetrain->engineIsEnabled);
    EXPECT_FALSE(engineSource->isPlaying());
    stop.Action();  // an engine at rest stays at rest

    ASSERT_TRUE(Kick(kick));
    // A non-zero ratio with low revs makes the stall. 1.9 s falls short of the two-second limit,
    // and the further 0.2 s brings it to 2.1 s, past it.
    drivetrain->ratio = 3;
    drivetrain->rpm = 800;
    RunSeconds(1.9f);
    EXPECT_TRUE(kick.isStarted);
    RunSeconds(0.2f);
    EXPECT_FALSE(kick.isStarted);
}
