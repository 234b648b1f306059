/*
 * Tests the player's house in the real game scene: monthly payments, the bed, doors, light
 * switches, the fridge and the bin, the catcher for fallen bodies, and a house fire. The fixture
 * looks up both houses and the day clock once, and tests set their fields directly to reach a
 * state before running frames. Time drives most results, so a test moves the clock or runs seconds
 * and then compares. Rounds in one test share the same scene, which is why money and the day are
 * measured as differences.
 */
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "places/Bed.h"
#include "places/HomeLight.h"
#include "places/House.h"
#include "places/SimpleDoor.h"
#include "places/TrashHandler.h"
#include "player/Food.h"
#include "player/ItemScene.h"
#include "world/DayCycleManager.h"

namespace {

// The real game scene: the player's house (owned, paying), the second house (its replacement).
class Houses : public ItemScene {
protected:
    // The base set-up has to come first, because the scene and the player's stats used here come
    // from it. The money covers several rounds of payments.
    void SetUp() override {
        ItemScene::SetUp();
        home = scene().Find("World map/Player house (home)")->GetComponent<House>();
        second = scene().Find("World map/Second house (home)")->GetComponent<House>();
        clock = scene().FindObjectOfType<DayCycleManager>();
        stats->money = 1000;
    }
    // A missing object and a missing component both end as null here and fail with the path in the
    // message.
    template <class T>
    T& In(const char* id) {
        Object* o = scene().Find(id);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << id;
        return *c;
    }
    /// Runs the clock over midnight into the first day of the next month.
    void IntoNextMonth() {
        // Day 20 is the last of the month, so the next midnight leads to day 1. The clock is put
        // just short of the end of its cycle for the ten frames to carry it over.
        clock->year.day = 20;
        clock->time = clock->cycleDuration - 0.05f;
        RunFrames(10);
        ASSERT_EQ(clock->year.day, 1);
    }
    House* home = nullptr;
    House* second = nullptr;
    DayCycleManager* clock = nullptr;
};

TEST_F(Houses, ownedHousesPayOnTheFirstOfTheMonthBurntOrNotAndAFreeOneNever) {
    const struct {
        int payment;
        bool burnt, owned;
        int charged;
    } cases[] = {{150, false, true, 150}, {0, false, true, 0}, {150, true, true, 150}, {150, false, false, 0}};
    for (const auto& k : cases) {
        home->payment = k.payment;
        home->isBurned = k.burnt;
        home->isPurchased = k.owned;
        // The second house is kept unowned, so a payment of its own cannot mix into the sum.
        second->isPurchased = false;
        const int before = stats->money;
        IntoNextMonth();
        // Runs on into the first day: a payment taken twice would make the difference 300 instead
        // of 150.
        RunFrames(10);
        EXPECT_EQ(before - stats->money, k.charged) << k.payment << k.burnt << k.owned;
    }
}

TEST_F(Houses, sleepingFillsEnergyAndMovesTheClockByTheSleepOrIntoTheNextDay) {
    Bed& bed = In<Bed>("World map/Player house (home)/Furnishing/Bed");
    // Each missing point of energy moves the clock by 8. From 50, the 50 missing points add 400,
    // so 600 becomes 1000. From 1, the 99 missing points add 792, so 1340 becomes 2132, which is
    // 692 of the next day after a cycle of 1440.
    const struct {
        float energy, time, timeAfter;
        bool nextDay;
    } cases[] = {{100, 600, 600, false}, {50, 600, 1000, false}, {1, 1340, 692, true}};  // 0 would kill first
    for (const auto& k : cases) {
        stats->energyLevel = k.energy;
        clock->time = k.time;
        const int day = clock->year.day;
        player->transform().setPosition(bed.transform().position() + Vector3(0, 0.7f, -1.4f));
        RunFrames(3);
        EXPECT_TRUE(stats->sleepText->activeSelf()) << "the hint shows at the bed";
        Tap("Action");
        EXPECT_TRUE(bed.isSleeping);
        // Ends when the sleeper wakes; the limit of 1200 frames, or 20 s, keeps a sleep that never
        // ends from hanging the test.
        for (int i = 0; i < 60 * 20 && bed.isSleeping; ++i) RunFrames(1);
        EXPECT_FALSE(bed.isSleeping);
        EXPECT_NEAR(stats->energyLevel, 100, 1) << "rested (the drain of a few seconds aside)";
        // The clock keeps running around the sleep, so it may be up to 40 ahead of the expected
        // time but not behind it: 1000 to 1040 in the second case.
        EXPECT_NEAR(clock->time, k.timeAfter + 20, 20) << k.energy;
        EXPECT_EQ(clock->year.day != day, k.nextDay);
        EXPECT_NEAR(stats->blackScreen->color.a, 0, 1e-3) << "the screen is clear again";
    }
}

TEST_F(Houses, doorsSwingToTheirAngleIgnoreClicksWhileMovingAndOnlyRattleWhenLocked) {
    SimpleDoor& door = In<SimpleDoor>("World map/Player house (home)/Furnishing/Front door");
    const float closed = door.transform().localEulerAngles().y;
    door.CheckDoor();
    RunFrames(5);
    EXPECT_TRUE(door.isMoving);
    door.CheckDoor();  // a click while swinging does nothing
    RunSeconds(1);
    EXPECT_TRUE(door.isOpen);
    EXPECT_FALSE(door.isMoving);
    // Angles wrap at 360, so they are compared by their shortest difference: 359.95 and 0 are 0.05
    // apart.
    EXPECT_NEAR(math::DeltaAngle(door.transform().localEulerAngles().y, door.openAngle), 0, 0.1f);
    door.isLocked = true;  // a locked door still closes ...
    door.CheckDoor();
    RunSeconds(1);
    EXPECT_FALSE(door.isOpen);
    EXPECT_NEAR(math::DeltaAngle(door.transform().localEulerAngles().y, closed), 0, 0.1f);
    // A door turned in the scene swings the short way between its angles.
    SimpleDoor& bedroom = In<SimpleDoor>("World map/Player house (home)/Furnishing/Bedroom door");
    const float shut = bedroom.transform().localEulerAngles().y;
    bedroom.CheckDoor();
    RunSeconds(0.3f);
    const float mid = bedroom.transform().localEulerAngles().y;
    // Partway through, the door must be nearer to its shut angle than the open angle is. A door
    // going from 350 to 80 has 90 degrees to swing, and at 20 it has turned 30.
    EXPECT_LT(std::abs(math::DeltaAngle(shut, mid)), std::abs(math::DeltaAngle(shut, bedroom.openAngle)));
    door.CheckDoor();  // ... but does not open
    RunFrames(2);
    EXPECT_FALSE(door.isMoving);
    EXPECT_FALSE(door.isOpen);

    // Capturing starts before the door exists, because the error is logged during its first frame.
    LogCapture log;
    Object& o = scene().CreateObject("Axisless door");
    SimpleDoor& odd = o.AddComponent<SimpleDoor>();
    odd.onZ = false;
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no hinge axis"));
    const Quaternion before = o.transform().localRotation();
    odd.CheckDoor();
    RunSeconds(1);
    // Without an axis the door still changes its state to open, but its rotation stays exactly as
    // it was.
    EXPECT_TRUE(odd.isOpen);
    EXPECT_EQ(o.transform().localRotation(), before);
}

TEST_F(Houses, aSwitchLightsItsLampAndFlipsItselfAndTheShadeGlows) {
    HomeLight& sw = In<HomeLight>("World map/Player house (home)/Furnishing/Switch living/Rocker");
    // The lamp must start dark, since each action only flips the current state.
    ASSERT_FALSE(sw.spotLight->activeSelf());
    sw.PerformAction();
    EXPECT_TRUE(sw.spotLight->activeSelf());
    EXPECT_EQ(sw.lightMesh->sharedMaterial(), sw.onMaterial);
    EXPECT_NEAR(sw.transform().localEulerAngles().x, sw.newButtonRotation.x, 1e-3);
    sw.PerformAction();
    EXPECT_FALSE(sw.spotLight->activeSelf());
    EXPECT_EQ(sw.lightMesh->sharedMaterial(), sw.offMaterial);
}

TEST_F(Houses, theFridgeKeepsFoodAndTheBinTakesOnlyWhatIsLetGo) {
    Transform& cold = scene().Find("World map/Player house (home)/Furnishing/Fridge/Cold")->transform();
    Item& bread = Spawn("Bread", Ahead(1.5f));
    RunFrames(2);
    // Without this the bread would fall out of the cold space before the fridge notices it.
    bread.GetComponent<Rigidbody>()->isKinematic = true;
    bread.transform().setPosition(cold.position());
    RunFrames(3);
    EXPECT_TRUE(bread.GetComponent<Food>()->inFridge);
    bread.transform().setPosition(Ahead(3));
    RunFrames(3);
    EXPECT_FALSE(bread.GetComponent<Food>()->inFridge);

    Item& held = Carry("Sausage");
    Transform& bin = scene().Find("World map/Player house (home)/Furnishing/Waste bin/Inside")->transform();
    // The bin is brought to the sausage, not the other way round, because a carried thing is held
    // in front of the view.
    bin.setPosition(held.transform().position());
    RunFrames(5);
    ASSERT_FALSE(held.destroyPending()) << "held over the bin, it stays";
    // A Ref turns empty once its object is destroyed, so it can be tested after the drop, when the
    // plain reference must no longer be used.
    Ref<Item> dropped = &held;
    Click();  // let go
    RunFrames(3);
    EXPECT_FALSE(dropped) << "dropped into the bin, it is gone";
}

TEST_F(Houses, theCatcherPutsFallenBodiesBackAndThePlayerToo) {
    const TrashHandler& catcher = *scene().FindObjectOfType<TrashHandler>();
    Item& bread = Spawn("Bread", Vector3(100, -45, 100));
    player->transform().setPosition(Vector3(-100, -45, 50));
    RunFrames(6);
    // Both are put back at the same point, and the 1.5 m leaves room for them to move during the
    // remaining frames.
    EXPECT_LT(math::Distance(bread.transform().position(), catcher.teleportPosition), 1.5f);
    EXPECT_LT(math::Distance(player->transform().position(), catcher.teleportPosition), 1.5f);
}

TEST_F(Houses, aFireBurnsTheHouseDownGivesTheReplacementAndDiesDown) {
    Object& computer = *scene().Find("World map/House computer");
    ASSERT_FALSE(second->isPurchased);
    home->FireHouse();
    // One second in, the house already counts as burned while its walls still stand; the walls
    // give way to the coal only after kBurnSeconds.
    RunSeconds(1);
    EXPECT_TRUE(home->isBurned);
    EXPECT_TRUE(home->fireLight->enabled());
    EXPECT_TRUE(home->fire[0]->isPlaying());
    EXPECT_TRUE(home->house->activeSelf());
    RunSeconds(House::kBurnSeconds, 0.1f);
    EXPECT_FALSE(home->house->activeSelf());
    EXPECT_TRUE(home->coal->activeSelf());
    EXPECT_TRUE(second->isPurchased);
    EXPECT_FALSE(second->mainDoor->isLocked);
    EXPECT_TRUE(second->pcHere);
    EXPECT_FALSE(home->pcHere);
    // The computer's local position is compared, so the entry in pcHome is relative to the
    // computer's parent.
    EXPECT_LT(math::Distance(computer.transform().localPosition(), second->pcHome[0].position), 1e-3f);
    EXPECT_TRUE(home->fireLight->enabled()) << "still burning";
    // A second span of the same length lets the fire die down. The light and the flames outlast
    // the walls by that time.
    RunSeconds(House::kBurnSeconds, 0.1f);
    EXPECT_FALSE(home->fireLight->enabled());
    EXPECT_FALSE(home->fire[0]->isPlaying());
    EXPECT_TRUE(home->isPurchased) << "a burnt house stays owned";
}

}  // namespace
