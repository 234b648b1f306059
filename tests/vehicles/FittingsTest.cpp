// The fittings of the real vehicles in the game scene, worked as a player works them: looking at
// the lock, the lever and the filler from the seat or beside the vehicle, with the mouse.
#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/SaveLoadManager.h"
#include "places/Shop.h"
#include "player/Canister.h"
#include "player/CrossStatus.h"
#include "player/Item.h"
#include "vehicles/BikeIgnition.h"
#include "vehicles/BikeStopEngine.h"
#include "vehicles/FuelTank.h"
#include "vehicles/IgnitionClass.h"
#include "vehicles/Refuel.h"
#include "vehicles/SoundController.h"
#include "vehicles/VehicleScene.h"

// Adds aiming and clicking to the vehicle scene. A test gets a fitting's centre with At, stands or
// sits within reach, turns the view with AimAt and clicks, so the interaction ray has to find the
// fitting's collider as it does in play.
class Fittings : public VehicleScene {
protected:
    Transform& view() { return Camera::main()->transform(); }
    /// The world centre of a fitting of `vehicleName`.
    Vector3 At(const std::string& vehicleName, const std::string& fitting) {
        Transform* t = vehicle(vehicleName).transform().Find(fitting);
        EXPECT_NE(t, nullptr) << fitting;
        Vector3 lo, hi;
        // The middle of the collider's world box is used and not the transform's position, because
        // a pivot may lie at an edge or hinge where the ray would miss.
        t->gameObject().GetComponent<Collider>()->GetBounds(lo, hi);
        return (lo + hi) * 0.5f;
    }
    void Click() {
        // Press and release each get a frame of their own, so that the game sees both changes of
        // the button.
        Input::SetMouseButton(0, true);
        RunFrames(1);
        Input::SetMouseButton(0, false);
        RunFrames(1);
    }
    /// Stands the player on the ground `metres` out from a point of a vehicle, on its `side` (+1 right).
    void StandBeside(const std::string& name, const Vector3& point, float side, float metres = 0.9f) {
        Transform& v = vehicle(name).transform();
        Vector3 spot = point + v.right() * (side * metres);
        // The ray starts 1.5 m above the spot and looks down up to 10 m, so the player is set on
        // whatever surface is there, 5 cm up to avoid starting inside it. The wait lets the player
        // settle before aiming.
        RaycastHit ground;
        Physics::Raycast(spot + Vector3(0, 1.5f, 0), Vector3(0, -1, 0), ground, 10);
        // The player faces the way the vehicle does, not the fitting; AimAt has to turn the view
        // afterwards.
        player->transform().SetPositionAndRotation(ground.point + Vector3(0, 0.05f, 0), v.rotation());
        RunSeconds(0.3f);
    }
    int crossShown() { return move->cross->status(); }
};

TEST_F(Fittings, fromTheSedansSeatTheKeyStartsTheEngineWhichBurnsItsFuelAndStopsWhenDry) {
    StepIntoZone("Sedan");
    Tap("Action");
    ASSERT_TRUE(move->isSittingInCar);
    auto& ign = *vehicle("Sedan").GetComponent<Vehicle>()->ignition;
    auto& tank = *drive("Sedan").fuelTank;
    EXPECT_EQ(tank.fuelType, FuelType::Petrol);
    AimAt(At("Sedan", "Ignition lock"));
    EXPECT_EQ(crossShown(), 1) << "the lock is usable";
    Input::SetMouseButton(0, true);
    // The button stays down while cranking, since catching is a matter of chance and time. 60 * 12
    // frames are 12 s at the default frame time, which bounds the loop if the engine doesn't
    // catch.
    int frames = 0;
    while (!ign.isStarted && frames++ < 60 * 12) RunFrames(1);
    Input::SetMouseButton(0, false);
    RunFrames(1);
    ASSERT_TRUE(ign.isStarted) << "caught within 12 s of cranking";
    EXPECT_TRUE(ign.hasKey);
    EXPECT_TRUE(vehicle("Sedan").GetComponent<SoundController>()->engineSource->isPlaying());
    // Bounds the idle consumption from both sides: some fuel must go in 5 s, but less than 0.05,
    // which is under 0.01 a second.
    const float before = tank.fuelLevel;
    RunSeconds(5);
    EXPECT_GT(drive("Sedan").rpm, 700);
    EXPECT_LT(tank.fuelLevel, before) << "idling burns fuel";
    EXPECT_GT(tank.fuelLevel, before - 0.05f);

    // Almost nothing is left, so the tank runs dry early in the next 1.5 s. The engine must still
    // run at that point and be off one second later, which places the end of the grace time
    // between the two checks.
    tank.fuelLevel = 0.0005f;
    RunSeconds(1.5f);
    EXPECT_TRUE(drive("Sedan").fuelTankEmpty);
    EXPECT_TRUE(ign.isStarted) << "runs on for the grace time";
    RunSeconds(1);
    EXPECT_FALSE(ign.isStarted);
    EXPECT_FALSE(drive("Sedan").engineIsEnabled);
}

TEST_F(Fittings, theLeverBetweenTheSeatsSetsAndReleasesTheHandbrake) {
    for (const char* name : {"Sedan", "Fuel tanker"}) {
        StepIntoZone(name);
        Tap("Action");
        ASSERT_TRUE(move->isSittingInCar) << name;
        AimAt(At(name, "Handbrake"));
        // The starting state is read and not assumed. The first click must flip it and the second
        // restore it, so both directions are covered whichever way the vehicle was parked.
        const bool was = car(name).handbrakeIsOn;
        Click();
        EXPECT_NE(car(name).handbrakeIsOn, was) << name;
        Click();
        EXPECT_EQ(car(name).handbrakeIsOn, was) << name;
        // The player has to be out of this seat before stepping into the next vehicle's zone.
        Tap("Action");
        ASSERT_FALSE(move->isSittingInCar) << name;
    }
}

TEST_F(Fittings, theSedanIsFilledWithTheNozzleThroughItsOpenCap) {
    Refuel& pump = *scene().Find("Petrol pump")->GetComponent<Refuel>();
    pump.Action();  // the nozzle in hand, as "Action" at the pump gives it
    ASSERT_TRUE(move->NozzleInHand());
    auto& tank = *drive("Sedan").fuelTank;
    const Vector3 cap = At("Sedan", "Filler cap");
    StandBeside("Sedan", cap, 1);
    AimAt(cap);
    tank.Action();  // open: a click is used by the nozzle case, which does not open caps
    const float before = tank.fuelLevel;
    Input::SetMouseButton(0, true);
    // 60 frames are one second, so 3 litres flow; the tolerance of 0.06 is a little more than one
    // frame's 0.05 litres. The label is compared while the button is still down, against the level
    // of that same frame.
    RunFrames(60);
    EXPECT_EQ(move->itemName->text, FirstPersonMovement::FillLabel(tank.fuelLevel, tank.tankSize, tank.fuelType));
    Input::SetMouseButton(0, false);
    RunFrames(1);
    EXPECT_NEAR(tank.fuelLevel - before, 3, 0.06) << "3 litres a second";
    ASSERT_NE(pump.shop, nullptr) << "the station's pumps bill its shop";
    // 3 litres at 10 each make 30, and 0.6 is the litre tolerance at the same price. With a shop
    // attached the sum goes to its till, so the pump's own counter stays at zero.
    EXPECT_NEAR(pump.shop->fuelPaymentAmount, 30, 0.6) << "10 a litre, on the till";
    EXPECT_EQ(pump.fuelPaymentAmount, 0);
}

TEST_F(Fittings, theCapOfTheSedanOpensWithAClickAndACanisterHeldToItPours) {
    auto& tank = *drive("Sedan").fuelTank;
    const Vector3 cap = At("Sedan", "Filler cap");
    StandBeside("Sedan", cap, 1);
    AimAt(cap);
    // With empty hands a click does open the cap, unlike in the nozzle test above.
    Click();
    ASSERT_TRUE(tank.isOpen);
    EXPECT_FALSE(tank.cap->activeSelf());
    auto* manager = scene().Find("GameManager")->GetComponent<SaveLoadManager>();
    // Created 0.95 m along the line of sight, which already points at the cap, so the canister can
    // be picked up without turning and is then held in front of the filler.
    Item* it =
        manager->InstantiateItem("Red canister", view().position() + view().forward() * 0.95f, Quaternion(1, 0, 0, 0));
    ASSERT_NE(it, nullptr);
    RunFrames(2);
    Click();  // pick it up: it is carried where it was seen, against the filler
    ASSERT_TRUE(it->isGrabbed);
    Tap("Action");  // open the canister
    auto& can = *it->GetComponent<Canister>();
    ASSERT_TRUE(can.isOpen);
    // Taken after the canister is opened, so the difference covers just the second that follows:
    // about half a litre poured.
    const float before = tank.fuelLevel;
    RunSeconds(1);
    EXPECT_NEAR(tank.fuelLevel - before, 0.5f, 0.03f);
}

TEST_F(Fittings, theMotorbikeKickStartsFromBesideItAndItsButtonStopsIt) {
    auto& kick = *vehicle("Motorbike").transform().Find("Kick lever")->gameObject().GetComponent<BikeIgnition>();
    EXPECT_EQ(drive("Motorbike").fuelTank->fuelType, FuelType::TwoStrokeFuel);
    const Vector3 lever = At("Motorbike", "Kick lever");
    StandBeside("Motorbike", lever, 1, 0.7f);
    AimAt(lever);
    int kicks = 0;
    // Catching is left to chance, so up to twelve kicks are tried. The 0.6 s after each click
    // outlasts the 27 or so frames of a kick, so the next click doesn't fall into a swing still
    // under way.
    while (!kick.isStarted && kicks++ < 12) {
        Click();
        RunSeconds(0.6f);
    }
    ASSERT_TRUE(kick.isStarted) << "one of twelve kicks catches";
    EXPECT_GT(kicks, 0);
    RunSeconds(1);
    EXPECT_TRUE(drive("Motorbike").engineIsEnabled);
    EXPECT_GT(drive("Motorbike").rpm, 500) << "idling";
    // The stop button is reached by turning the view alone, from the spot where the player kicked.
    AimAt(At("Motorbike", "Engine stop button"));
    Click();
    EXPECT_FALSE(kick.isStarted);
    EXPECT_FALSE(drive("Motorbike").engineIsEnabled);
}

TEST_F(Fittings, theTankersCargoTankIsFilledFromTheLoadingDeckAtTheTankerPumpForNothing) {
    // Park the tanker beside the deck, heading north, tank towards the deck.
    Object& deck = scene().Find("Fuel station")->transform().Find("Loading gantry/Deck")->gameObject();
    Vector3 lo, hi;
    deck.GetComponent<Collider>()->GetBounds(lo, hi);
    // The deck's box gives the edges to place things by: its top to stand on, its west side to
    // park against and its middle along z.
    const float deckTop = hi.y, deckWest = lo.x, deckMiddle = (lo.z + hi.z) / 2;
    Rigidbody& rb = body("Fuel tanker");
    vehicle("Fuel tanker")
        .transform()
        .SetPositionAndRotation(Vector3(deckWest - 1.3f, lo.y - 1.6f, deckMiddle + 0.3f), Quaternion(1, 0, 0, 0));
    // The tanker is moved by its transform, so any speed left from before is cleared; 1.5 s then
    // lets it settle on its wheels.
    rb.velocity = rb.angularVelocity = Vector3(0);
    RunSeconds(1.5f);
    // The cargo tank is separate from the tank that feeds the engine, which the drivetrain refers
    // to.
    FuelTank& cargo = *vehicle("Fuel tanker").GetComponent<Vehicle>()->cistern;
    EXPECT_FALSE(cargo.car) << "a cargo tank has no engine";

    Refuel& pump = *scene().Find("Tanker pump")->GetComponent<Refuel>();
    pump.Action();
    ASSERT_TRUE(move->NozzleInHand());
    // 0.4 m in from the west edge and 5 cm above the deck. The turn of -90 degrees about the
    // vertical faces the player west, towards the tanker.
    player->transform().SetPositionAndRotation(Vector3(deckWest + 0.4f, deckTop + 0.05f, deckMiddle),
                                               math::Euler(0, -90, 0));
    RunSeconds(0.3f);
    Transform& hatch = *vehicle("Fuel tanker").transform().Find("Cargo filler");
    AimAt(hatch.position());  // the cap in the middle of the hatch
    cargo.Action();
    Input::SetMouseButton(0, true);
    RunFrames(60);
    Input::SetMouseButton(0, false);
    RunFrames(1);
    // One second at 3 litres a second. The level itself is checked and not a difference, so this
    // also relies on the cargo tank being empty at the start.
    EXPECT_NEAR(cargo.fuelLevel, 3, 0.06);
    EXPECT_EQ(pump.fuelPaymentAmount, 0);
}

TEST_F(Fittings, theLoadingDeckIsClimbedToByItsLadder) {
    Transform& gantry = *scene().Find("Fuel station")->transform().Find("Loading gantry");
    Vector3 deckLo, deckHi;
    gantry.Find("Deck")->gameObject().GetComponent<Collider>()->GetBounds(deckLo, deckHi);
    // At the foot of the ladder, facing it (north), holding forward until over the deck.
    const Vector3 ladder = gantry.Find("Ladder")->position();
    // Finds the ground 0.6 m south of the ladder. The ray begins half a metre above the ladder's
    // position and reaches 2 m down.
    RaycastHit ground;
    Physics::Raycast(ladder + Vector3(0, 0.5f, -0.6f), Vector3(0, -1, 0), ground, 2);
    player->transform().SetPositionAndRotation(ground.point + Vector3(0, 0.05f, 0), Quaternion(1, 0, 0, 0));
    RunSeconds(0.3f);
    Hold("Vertical", 1);
    // Walking is bounded at 300 frames, five seconds. Getting half a metre past the deck's south
    // edge ends the loop, but a player walking beneath the deck would meet that too, so the height
    // is checked afterwards.
    int frames = 0;
    while (player->transform().position().z < deckLo.z + 0.5f && frames++ < 300) RunFrames(1);
    Hold("Vertical", 0);
    EXPECT_LT(frames, 300) << "reached the deck";
    EXPECT_GT(player->transform().position().y, deckHi.y - 0.1f) << "over it, not under it";
}
