// The key ignitions on a stand-in vehicle in the game scene: the key going in and out, cranking
// for a seeded random number of starter turns, the stall and dry-tank stops, and the parts check.
#include <limits>

#include "player/CrossStatus.h"
#include "vehicles/EngineIgnition.h"
#include "vehicles/Ignition.h"
#include "vehicles/IgnitionEngine.h"
#include "vehicles/VehicleRig.h"

namespace {
// Drives an ignition lock with mouse presses and checks the key, the lock angle, the starter and
// the engine as they move from key out to key in, cranking, running and back. Most tests build a
// lock with MakeLock, hold the button until the engine catches, then change revolutions, gear
// ratio or fuel on the shared drivetrain and watch whether the engine survives. CrankUntilStarted
// expects the key to be out, since a press with the key in would remove it. The clip lengths set
// the pace of cranking, so they are kept short and the expected frame counts are derived from
// them.
constexpr float kStartLength = 0.1f, kTryLength = 0.05f;
}

class KeyIgnition : public VehicleRig {
protected:
    // The type parameter lets the plain ignition and the one that checks engine parts share the
    // same wiring. The three angles are the lock's positions for key in, cranking and running, in
    // that order.
    template <class T = Ignition>
    T& MakeLock(const std::vector<float>& rotations = {10, 40, 80}) {
        Object& lock = Control("Lock");
        Object& key = scene().CreateObject("Key", &lock.transform());
        // The key model starts hidden, matching a lock with no key in it; the lock shows and hides
        // it from then on.
        key.SetActive(false);
        auto& fx = lock.AddComponent<AudioSource>();
        fx.playOnAwake = false;
        auto& ign = lock.AddComponent<T>();
        ign.car = drivetrain;
        ign.sounds = sounds;
        ign.engineSounds = &fx;
        ign.keySound = Tone("key", 0.02f);
        ign.startSound = Tone("start", kStartLength);
        ign.trySound = Tone("try", kTryLength);
        ign.endSound = Tone("catch", 0.1f);
        ign.m_key = &key;
        ign.m_lock = &lock.transform();
        ign.rotations = rotations;
        ign.keyLayer = 1;
        // Everything is assigned before activation, because the lock checks its drivetrain and
        // angles as it wakes and logs an error if they are unfit.
        Activate(lock);
        return ign;
    }
    float LockAngle(IgnitionClass& ign) { return ign.m_lock->localEulerAngles().z; }
    /// From key out, holds the button on the lock until the engine catches; frames it took, or -1.
    int CrankUntilStarted(IgnitionClass& ign, int limit = 3000) {
        // One unbroken hold does both jobs: its first frame puts the key in and the following ones
        // crank. The longest draw, 23 turns of 3 frames, needs about 69 frames plus the start
        // sound, far below the limit of 3000.
        Input::SetMouseButton(0, true);
        const int n = FramesUntil([&] { return ign.isStarted; }, limit);
        Input::SetMouseButton(0, false);
        // The lock needs a frame with the button up, or the next click would look like the same
        // press continuing.
        RunFrames(1);
        return n;
    }
};

// Each press on the lock puts the key in or takes it out, so a start is one press held from
// key out: the key goes in and the starter turns while the button stays down.
TEST_F(KeyIgnition, theKeyGoesInCranksCatchesAndComesOutWithTheLockTurningToEachState) {
    Ignition& ign = MakeLock();
    EXPECT_FALSE(ign.m_key->activeSelf());
    Click();
    EXPECT_TRUE(ign.hasKey);
    EXPECT_TRUE(ign.m_key->activeSelf());
    EXPECT_NEAR(LockAngle(ign), 10, 0.01);
    EXPECT_EQ(move->cross->status(), 1);
    Click();
    EXPECT_FALSE(ign.hasKey);
    EXPECT_FALSE(ign.m_key->activeSelf());

    // The first held frame puts the key in and the second starts the cranking, hence two calls
    // before `isStarting` is checked.
    HoldPrimary(true);
    HoldPrimary(true);
    EXPECT_TRUE(ign.hasKey);
    EXPECT_TRUE(ign.isStarting);
    EXPECT_NEAR(LockAngle(ign), 40, 0.01);
    HoldPrimary(false);  // let go before it catches: the start is off
    EXPECT_FALSE(ign.isStarting);
    EXPECT_FALSE(ign.isStarted);
    EXPECT_TRUE(ign.hasKey);
    EXPECT_NEAR(LockAngle(ign), 10, 0.01);
    // Takes the key out again, which the helper below needs to begin a start.
    Click();

    ASSERT_GT(CrankUntilStarted(ign), 0);
    EXPECT_TRUE(drivetrain->engineIsEnabled);
    EXPECT_TRUE(engineSource->isPlaying());
    EXPECT_NEAR(LockAngle(ign), 80, 0.01);

    // A speed well above zero makes the reset to 0 after the stop visible.
    drivetrain->rpm = 2500;
    Click();  // stops the engine and takes the key
    EXPECT_FALSE(ign.isStarted);
    EXPECT_FALSE(ign.hasKey);
    EXPECT_FALSE(ign.m_key->activeSelf());
    EXPECT_FALSE(drivetrain->engineIsEnabled);
    EXPECT_EQ(drivetrain->rpm, 0);
    EXPECT_FALSE(engineSource->isPlaying());
}

TEST_F(KeyIgnition, aPressWhileCrankingKeepsTheKeyInAndTheStarterTurning) {
    Ignition& ign = MakeLock();
    Click();
    // Called directly, because a single mouse cannot press again while it is already held. With
    // the key in and no cranking, this press would have pulled the key out.
    ign.Starting();  // cranking already, as when a second finger presses on a touch screen
    HoldPrimary(true);
    EXPECT_TRUE(ign.hasKey);
    HoldPrimary(true);
    EXPECT_TRUE(ign.isStarting);
    HoldPrimary(false);
    EXPECT_FALSE(ign.isStarting);
    EXPECT_TRUE(ign.hasKey);
}

TEST_F(KeyIgnition, theStarterTurnsARandomSixToTwentyThreeTimesAndTheEngineCatchesAfterTheLast) {
    // Every turn is one try sound; frames to catch grow by the same step for every extra turn.
    Ignition& ign = MakeLock();
    std::vector<std::pair<int, int>> starts;  // attempts, frames
    // Both starting values lie outside the possible range, so the first start replaces them.
    int lo = 99, hi = 0;
    for (int k = 0; k < 40; ++k) {
        const int frames = CrankUntilStarted(ign);
        ASSERT_GT(frames, 0);
        // `attemps` still holds the drawn number of turns after the engine has caught, and is read
        // before the click that stops it.
        starts.push_back({ign.attemps, frames});
        lo = std::min(lo, ign.attemps);
        hi = std::max(hi, ign.attemps);
        Click();  // engine off, key out
    }
    EXPECT_GE(lo, 6);
    EXPECT_LE(hi, 23);
    EXPECT_LT(lo, 9) << "the seeded draws reach the low end";
    EXPECT_GT(hi, 20) << "and the high end";
    auto [a0, f0] = starts.front();
    for (auto [a, f] : starts) {
        // Equal draws must take exactly equal frames, and skipping them also avoids dividing by
        // zero below.
        if (a == a0) {
            EXPECT_EQ(f, f0);
            continue;
        }
        // The fixed part of a start, such as the start sound, cancels out in the difference. A
        // turn of 0.05 seconds at 60 frames a second is 3 frames, so a start of 23 turns should
        // take about 51 frames more than one of 6.
        const double perTurn = static_cast<double>(f - f0) / (a - a0);
        EXPECT_NEAR(perTurn, kTryLength * 60, 1.0) << a << " turns took " << f << " frames";
    }
}

TEST_F(KeyIgnition, aStalledOrDryEngineStopsSilentlyAfterTwoSecondsWithTheKeyLeftIn) {
    struct Case {
        const char* what;
        bool empty;
        float ratio, rpm;
        bool disable, stops;
    };
    // A dry tank stops the engine even in neutral. Otherwise three things must meet: a gear ratio
    // other than zero, revolutions of 800 or less, and the stall rule switched on. The rows at 800
    // and 801 pin the limit on both sides.
    for (Case c : {Case{"dry tank", true, 0, 900, true, true}, Case{"in gear at idle", false, 3.5f, 800, true, true},
                   Case{"in gear at idle, stall rule off", false, 3.5f, 800, false, false},
                   Case{"neutral at idle", false, 0, 800, true, false},
                   Case{"in gear above idle", false, 3.5f, 801, true, false}}) {
        Ignition& ign = MakeLock();
        ign.disableEngineOnLowRPM = c.disable;
        ASSERT_GT(CrankUntilStarted(ign), 0) << c.what;
        drivetrain->fuelTankEmpty = c.empty;
        drivetrain->ratio = c.ratio;
        drivetrain->rpm = c.rpm;
        // The grace time is 2 seconds: the engine must still run at 1.9 and, where a stop is due,
        // be off at 2.1.
        RunSeconds(1.9f);
        EXPECT_TRUE(ign.isStarted) << c.what << ": within the grace time";
        drivetrain->rpm = c.rpm;  // the running drivetrain would keep reporting it
        RunSeconds(0.2f);
        EXPECT_EQ(!ign.isStarted, c.stops) << c.what;
        if (c.stops) {
            EXPECT_TRUE(ign.hasKey) << c.what;
        }
        // The drivetrain outlives the lock. A tank left dry would make the next case crank without
        // ever catching.
        drivetrain->fuelTankEmpty = false;
        drivetrain->ratio = 0;
        Destroy(&ign.gameObject());
        RunFrames(2);
    }
}

TEST_F(KeyIgnition, liftingTheLoadWithinTheGraceTimeStartsItAfresh) {
    Ignition& ign = MakeLock();
    ASSERT_GT(CrankUntilStarted(ign), 0);
    drivetrain->ratio = 3.5f;
    drivetrain->rpm = 800;
    RunSeconds(1.5f);
    // A single frame at healthy revolutions is enough to put the timer back to its full 2 seconds.
    // The load then lasts 3 seconds in total, but no stretch of it is longer than 1.5, so the
    // engine keeps running.
    drivetrain->rpm = 1500;
    RunFrames(1);
    EXPECT_FLOAT_EQ(ign.timer, 2);
    drivetrain->rpm = 800;
    RunSeconds(1.5f);
    EXPECT_TRUE(ign.isStarted);
}

TEST_F(KeyIgnition, onADryTankTheStarterCranksForEver) {
    Ignition& ign = MakeLock();
    // The tank must be dry before the press, since the number of turns is chosen when cranking
    // begins.
    drivetrain->fuelTankEmpty = true;
    Input::SetMouseButton(0, true);
    // Twenty seconds hold about 400 turns of 0.05 seconds, where a normal start ends after 23 at
    // most.
    RunSeconds(20);
    EXPECT_TRUE(ign.isStarting);
    EXPECT_FALSE(ign.isStarted);
    EXPECT_EQ(ign.attemps, std::numeric_limits<int>::max());
    Input::SetMouseButton(0, false);
    RunFrames(1);
    EXPECT_FALSE(ign.isStarting);
}

TEST_F(KeyIgnition, withoutTheKeyOrThroughAnotherCameraTheLockIgnoresThePlayer) {
    Ignition& ign = MakeLock();
    // `haveKey` says whether the player owns the key, `hasKey` whether it is in the lock.
    // Ownership and the first-person camera are blocked one at a time and then restored, so the
    // last click proves that nothing else was in the way.
    ign.haveKey = false;
    Click();
    EXPECT_FALSE(ign.hasKey);
    ign.haveKey = true;
    move->firstPerson->setEnabled(false);
    Click();
    EXPECT_FALSE(ign.hasKey);
    move->firstPerson->setEnabled(true);
    Click();
    EXPECT_TRUE(ign.hasKey);
}

TEST_F(KeyIgnition, anEngineWithoutItsRequiredPartsDiesTheFrameItCatchesAndKeepsTheKeyIn) {
    Object& starterMount = scene().CreateObject("Starter motor");
    auto& starter = starterMount.AddComponent<DetachablePart>();
    starter.isAttached = true;
    starter.partMesh = &starterMount;
    auto& empty = MakeLock<IgnitionEngine>();  // no required parts listed: never complete
    empty.engine.starter = &starter;
    // The result is not checked: the engine dies in the frame it catches, so `isStarted` may never
    // be seen as true from outside.
    CrankUntilStarted(empty);
    RunFrames(2);
    EXPECT_FALSE(empty.isStarted);
    EXPECT_FALSE(drivetrain->engineIsEnabled);
    Click();
    RunFrames(1);
    EXPECT_TRUE(empty.hasKey) << "an incomplete engine keeps its key in";
    Destroy(&empty.gameObject());
    RunFrames(2);

    Object& blockMount = scene().CreateObject("Engine block");
    auto& block = blockMount.AddComponent<DetachablePart>();
    block.isAttached = true;
    block.partMesh = &blockMount;
    // Wired by hand because MakeLock activates the lock before it returns, and here the required
    // part and the starter have to be listed first. The key model, the angles and most sounds are
    // left out, and the start must work without them.
    Object& lock = Control("Lock");
    lock.AddComponent<AudioSource>().playOnAwake = false;
    auto& whole = lock.AddComponent<IgnitionEngine>();
    whole.car = drivetrain;
    whole.engineSounds = lock.GetComponent<AudioSource>();
    whole.trySound = Tone("try", kTryLength);
    whole.keyLayer = 1;
    whole.engine.requiredParts = {&block};
    whole.engine.starter = &starter;
    Activate(lock);
    ASSERT_TRUE(whole.engineInstance);
    ASSERT_GT(CrankUntilStarted(whole), 0);
    RunSeconds(1);
    EXPECT_TRUE(whole.isStarted);
    EXPECT_TRUE(whole.engineInstance->repaired);
}

TEST_F(KeyIgnition, badLockDataIsALoggedLineNotACrash) {
    LogCapture log;
    // One angle is given where three are needed. The presses that follow have no expectations of
    // their own; getting through them is the test.
    MakeLock({15});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Lock': rotations needs 3 angles"));
    Click();
    HoldPrimary(true);
    HoldPrimary(false);

    Object& lock = Control("Loose lock");
    lock.AddComponent<Ignition>().keyLayer = 1;
    Activate(lock);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Ignition on 'Loose lock': no drivetrain"));
    Click();
    RunFrames(2);
}
