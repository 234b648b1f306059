/*
 * Runs the vehicles of the loaded game scene through getting in and out, parking, balance,
 * crashes, the chase camera and rejected scene data. Most tests set a pose, a velocity or scripted
 * input, step some frames and then read the state the components reached. Getting in takes two
 * calls in order: StepIntoZone puts the player in the seat zone, and then the "Action" tap takes
 * the seat. AddTestGround has to come before PlaceOnTestGround, which places the vehicle by the
 * groundHeight the former sets. Tests that load the scene again also look up player and move
 * again, as the old pointers belong to the earlier load.
 */
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/Crouch.h"
#include "player/FirstPersonAudio.h"
#include "player/Jump.h"
#include "player/PlayerStats.h"
#include "vehicles/AntiRollBar.h"
#include "vehicles/VehicleScene.h"

// The seat, the parking freeze, the motorbike's balance and the crash death on the real vehicles.
class VehicleTest : public VehicleScene {
protected:
    /// Whether the player's walking pieces think they are in a seat zone.
    void ExpectZoneFlags(bool on) {
        // Three components each hold their own copy of the flag, so one that misses the zone's
        // change shows up here by itself.
        EXPECT_EQ(player->GetComponent<Jump>()->isSitting, on);
        EXPECT_EQ(player->GetComponent<Crouch>()->IsSittingInCar, on);
        EXPECT_EQ(player->GetComponent<FirstPersonAudio>()->isSitting, on);
    }
    // Moves the player in one jump, then runs four frames so that the zone can notice the exit.
    // Call it after getting out, not while seated.
    void WalkAway() {
        player->transform().SetPositionAndRotation(Vector3(60, 30, 170), Quaternion(1, 0, 0, 0));
        RunFrames(4);
    }
};

TEST_F(VehicleTest, theSeatZoneTurnsWalkingActionsOffAndActionGetsInAndOutBesideTheCar) {
    CarEnter& s = seat("Sedan");
    StepIntoZone("Sedan");
    EXPECT_TRUE(s.playerIsSitting);
    // The two flags differ here: playerIsSitting follows the zone, while isSittingInCar turns true
    // only once "Action" has taken the seat.
    EXPECT_FALSE(move->isSittingInCar);
    ExpectZoneFlags(true);

    Tap("Action");
    ASSERT_TRUE(move->isSittingInCar);
    EXPECT_EQ(player->transform().parent(), s.seat.get());
    EXPECT_LT(glm::length(player->transform().position() - s.seat->position()), 0.01f) << "on the seat";
    EXPECT_GT(player->transform().up().y, 0.99f) << "sitting upright";
    Rigidbody* rb = player->GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(rb->detectCollisions);
    // The seated player no longer detects collisions, so a zone that relied on contact alone could
    // lose them; a full second gives that time to show.
    RunSeconds(1);
    EXPECT_TRUE(s.playerIsSitting) << "the zone stays while seated";

    Tap("Action");
    EXPECT_FALSE(move->isSittingInCar);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(rb->detectCollisions);
    // Out on the driver's side, clear of the body, standing on the ground.
    const Transform& car = vehicle("Sedan").transform();
    // Measured in the car's own space, so left stays negative x whichever way the parked car
    // faces.
    const Vector3 local = car.InverseTransformPoint(player->transform().position());
    EXPECT_LT(local.x, -0.9f) << "left of the car";
    EXPECT_NEAR(local.z, s.seat->localPosition().z, 0.5f) << "by the door";
    // Leaves layer 8 out of the mask so that the player's own collider does not count. The sphere
    // spans 0.6 to 1.2 m above the player's origin, which keeps it off the ground, and triggers
    // such as zones are ignored.
    const int notPlayer = Physics::DefaultRaycastLayers & ~(1 << 8);
    EXPECT_FALSE(Physics::CheckSphere(player->transform().position() + Vector3(0, 0.9f, 0), 0.3f, notPlayer,
                                      QueryTriggerInteraction::Ignore))
        << "not inside anything";
    RunSeconds(1);
    EXPECT_NEAR(rb->velocity.y, 0, 0.05f) << "stands, does not fall";
    EXPECT_TRUE(s.playerIsSitting) << "still by the door: in the zone";

    WalkAway();
    EXPECT_FALSE(s.playerIsSitting);
    ExpectZoneFlags(false);
}

TEST_F(VehicleTest, gettingOutTakesTheOtherSideWhenTheDriversSideIsBlocked) {
    AddTestGround();
    PlaceOnTestGround("Sedan", 0, 0);
    Object& wall = scene().CreateObject("Wall");
    // The car stands at the origin with no yaw, so world and car axes agree. The wall fills x from
    // -1.9 to -1.3 and z from -3 to 3, covering the left side where the player would otherwise
    // come out.
    wall.transform().SetPositionAndRotation(Vector3(-1.6f, groundHeight + 1, 0), Quaternion(1, 0, 0, 0));
    wall.AddComponent<BoxCollider>().size = Vector3(0.6f, 2, 6);
    RunFrames(2);
    StepIntoZone("Sedan");
    Tap("Action");
    ASSERT_TRUE(move->isSittingInCar);
    Tap("Action");
    const Vector3 local = vehicle("Sedan").transform().InverseTransformPoint(player->transform().position());
    EXPECT_GT(local.x, 0.9f) << "out on the passenger side";
}

TEST_F(VehicleTest, aSeatThatIsNoCarOnlyTracksTheZone) {
    CarEnter& s = seat("Sedan");
    // Only the seat is switched off: "Action" must do nothing, while the zone flags still reach
    // the player's components.
    s.isCar = false;
    StepIntoZone("Sedan");
    Tap("Action");
    EXPECT_FALSE(move->isSittingInCar);
    EXPECT_TRUE(s.playerIsSitting);
    ExpectZoneFlags(true);
}

// A speed of 3 along z still freezes, 0.003 on x and y does too, but 0.01 on either does not, so
// the limit lies between those two. The last case shows that standing still without the handbrake
// is not enough.
TEST_F(VehicleTest, theHandbrakeFreezesOnlyOnTheWorldXAndYVelocity) {
    struct Case {
        bool handbrake;
        Vector3 velocity;
        bool frozen;
    };
    AddTestGround();
    PlaceOnTestGround("Sedan", 0, 0);
    Rigidbody& rb = body("Sedan");
    for (Case c : {Case{true, {0, 0, 3}, true}, Case{true, {0.01f, 0, 0}, false}, Case{true, {0, 0.01f, 0}, false},
                   Case{true, {0.003f, -0.003f, 0}, true}, Case{false, {0, 0, 0}, false}}) {
        car("Sedan").handbrakeIsOn = c.handbrake;
        // The case before may have left the body frozen; without this reset its state would leak
        // into the next one.
        rb.isKinematic = false;
        rb.velocity = c.velocity;
        rb.angularVelocity = Vector3(0);
        scene().FixedUpdate();  // the vehicle's step decides on what it reads
        EXPECT_EQ(rb.isKinematic, c.frozen) << c.velocity.x << " " << c.velocity.y << " " << c.velocity.z;
    }
    // Released the step the handbrake goes off, and not thrown by what it read while frozen.
    car("Sedan").handbrakeIsOn = true;
    rb.velocity = Vector3(0);
    RunSeconds(0.2f);
    ASSERT_TRUE(rb.isKinematic);
    // Jumps the frozen car 50 m sideways, still on the 200 m wide strip. A velocity worked out
    // from that jump would be huge, and the check after release would catch it.
    vehicle("Sedan").transform().SetPositionAndRotation(Vector3(50, groundHeight + 0.01f, 0), Quaternion(1, 0, 0, 0));
    RunFrames(2);
    car("Sedan").handbrakeIsOn = false;
    RunSeconds(0.5f);
    EXPECT_FALSE(rb.isKinematic);
    EXPECT_LT(glm::length(rb.velocity), 0.5f);
}

TEST_F(VehicleTest, theMotorbikesBalanceIsOnExactlyWhileSomeoneIsInItsZone) {
    AntiRollBar& bar = *vehicle("Motorbike").GetComponent<AntiRollBar>();
    Object* stand = bar.stand.get();
    ASSERT_NE(stand, nullptr);
    RunFrames(3);
    EXPECT_FALSE(bar.enabled());
    EXPECT_TRUE(stand->activeSelf()) << "parked on its stand";
    const float parkedLean = bar.Lean();
    EXPECT_LT(parkedLean, -3) << "leaning onto the stand";

    StepIntoZone("Motorbike");
    // The balance comes on with the zone, before "Action" is pressed, so the bike is already held
    // while the rider gets on.
    EXPECT_TRUE(bar.enabled());
    EXPECT_FALSE(stand->activeSelf());
    Tap("Action");
    ASSERT_TRUE(move->isSittingInCar);
    RunSeconds(1.5f);
    EXPECT_NEAR(bar.Lean(), 0, 1.5f) << "held upright";
    Tap("Action");
    // Getting out can leave the player inside the zone, where the balance stays on, so the player
    // has to leave before it is checked.
    WalkAway();
    EXPECT_FALSE(bar.enabled());
    EXPECT_TRUE(stand->activeSelf());
}

// By the formula below, 24,000 matches a mass of 1000 and 216,000 a mass of 9000. The same 25,000
// impulse therefore kills in the car and spares the tanker's driver.
TEST_F(VehicleTest, aHardCrashKillsTheDriverInTheZoneOnlyAndHeavierVehiclesNeedHarderHits) {
    struct Case {
        const char* vehicle;
        float impulse;
        bool inZone;
        bool dies;
    };
    // The threshold is mass / 2500 x 6 x 10000 newton seconds: 24,000 for the car, 216,000 for the tanker.
    for (Case c :
         {Case{"Sedan", 25000, false, false}, Case{"Sedan", 23000, true, false}, Case{"Sedan", 25000, true, true},
          Case{"Fuel tanker", 25000, true, false}, Case{"Fuel tanker", 220000, true, true}}) {
        SCOPED_TRACE(std::string(c.vehicle) + " " + std::to_string(c.impulse));
        // A fresh scene for each case, so that a driver killed or seated in one does not carry
        // over into the next.
        LoadAsset("Game");
        player = scene().Find("Player");
        move = player->GetComponent<FirstPersonMovement>();
        RunFrames(2);
        if (c.inZone) {
            StepIntoZone(c.vehicle);
            Tap("Action");
            ASSERT_TRUE(move->isSittingInCar);
        }
        // The collision is built by hand and passed straight to the vehicle, which makes the
        // impulse exact instead of depending on a simulated hit.
        Collision hit;
        hit.impulse = Vector3(0, 0, -c.impulse);
        vehicle(c.vehicle).GetComponent<Vehicle>()->OnCollisionEnter(hit);
        PlayerStats* stats = player->GetComponent<PlayerStats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->dying(), c.dies);
        if (c.dies) {
            EXPECT_EQ(player->transform().parent(), nullptr) << "thrown out of the seat";
        }
    }
}

TEST_F(VehicleTest, aVehicleThatCannotRunIsALoadErrorNamingTheObjectAndField) {
    struct Case {
        const char* components;
        const char* field;
    };
    const std::string wheel = R"({"name": "Wheel", "components": [{"type": "WheelCollider"}], "id": "w"})";
    for (Case c : {
             Case{R"({"type": "CarController"}, {"type": "Vehicle"})", "wheels"},
             Case{R"({"type": "Drivetrain", "gearRatios": []})", "gearRatios"},
             Case{R"({"type": "Drivetrain", "minRPM": 900, "maxRPM": 900})", "maxRPM"},
             Case{R"({"type": "Drivetrain", "torqueCurve": [[3000, 100], [2000, 90]]})", "torqueCurve"},
         }) {
        // The fragment is spliced in after the Rigidbody and its comma, so each case must hold at
        // least one component and no outer brackets.
        const std::string json =
            std::string(R"({"objects": [{"name": "Broken car", "components": [{"type": "Rigidbody"}, )") +
            c.components + "], \"children\": [" + wheel + "]}]}";
        // Stays in place if the load throws nothing, so both substring checks then fail with a
        // readable text.
        std::string error = "no error";
        try {
            SceneLoader::LoadText("Bad", json, "Bad.json");
        } catch (const DataError& e) {
            error = e.what();
        }
        EXPECT_THAT(error, ::testing::HasSubstr("Broken car")) << c.field;
        EXPECT_THAT(error, ::testing::HasSubstr(c.field));
    }
}

TEST_F(VehicleTest, theVehicleCameraOrbitsBehindAndNeverGoesIntoTheGroundOrAWall) {
    AddTestGround();
    PlaceOnTestGround("Sedan", 0, 0);
    StepIntoZone("Sedan");
    Tap("Action");
    ASSERT_TRUE(move->isSittingInCar);
    Tap("VehicleCamera");
    Camera* third = move->thirdPerson.get();
    ASSERT_TRUE(third && third->enabled());
    Transform& eye = third->transform();
    const Transform& car = vehicle("Sedan").transform();
    RunFrames(30);
    EXPECT_LT(car.InverseTransformPoint(eye.position()).z, -3) << "behind the car";

    // Pitched as low as it goes: still above the ground.
    for (int i = 0; i < 30; ++i) {
        // One delta per frame, 150 in all, to push the pitch to its limit.
        Input::AddAxisDelta(InputSource::Script, "Mouse Y", 5);
        RunFrames(1);
    }
    EXPECT_GT(eye.position().y, groundHeight + 0.2f);

    // A wall behind the car: the camera comes in front of it.
    Object& wall = scene().CreateObject("Wall");
    // Centred 4 m behind the car and 0.4 m thick, the wall has its near face at z -3.8, the limit
    // checked below. It takes the car's rotation so that this holds in car space.
    wall.transform().SetPositionAndRotation(car.TransformPoint(Vector3(0, 1, -4)), car.rotation());
    wall.AddComponent<BoxCollider>().size = Vector3(8, 6, 0.4f);
    RunFrames(10);
    EXPECT_GT(car.InverseTransformPoint(eye.position()).z, -3.8f) << "in front of the wall";
}

// With the car's mass of 1000, a dead stop from 50 km/h (13.9 m/s) gives about 13,900 newton
// seconds and from 120 km/h (33.3 m/s) about 33,300, on either side of the 24,000 threshold.
TEST_F(VehicleTest, drivingIntoAWallKillsTheDriverOnlyWhenItIsHardEnough) {
    for (float kmh : {50.0f, 120.0f}) {
        SCOPED_TRACE(kmh);
        LoadAsset("Game");
        player = scene().Find("Player");
        move = player->GetComponent<FirstPersonMovement>();
        AddTestGround();
        PlaceOnTestGround("Sedan", 0, 0);
        Object& wall = scene().CreateObject("Wall");
        wall.transform().SetPositionAndRotation(Vector3(0, groundHeight + 1.5f, 25), Quaternion(1, 0, 0, 0));
        wall.AddComponent<BoxCollider>().size = Vector3(10, 3, 1);
        GetIn("Sedan");
        // Comes after GetIn, which switches the engine on; the car then coasts at the speed set
        // below.
        drive("Sedan").engineIsEnabled = false;
        RunFrames(3);  // the handbrake's release lets the car go
        body("Sedan").velocity = Vector3(0, 0, kmh / 3.6f);
        RunSeconds(2);
        EXPECT_LT(vehicle("Sedan").transform().position().z, 25) << "stopped at the wall";
        EXPECT_EQ(player->GetComponent<PlayerStats>()->dying(), kmh > 100);
    }
}

TEST_F(VehicleTest, theParkedVehiclesOfTheGameSceneStayWhereTheyStand) {
    // The motorbike has to stay third, because the loop below picks its looser limit by index.
    const char* names[] = {"Sedan", "Fuel tanker", "Motorbike"};
    Vector3 start[3];
    for (int i = 0; i < 3; ++i) start[i] = vehicle(names[i]).transform().position();
    RunSeconds(40);
    for (int i = 0; i < 3; ++i) {
        const Transform& t = vehicle(names[i]).transform();
        // The cars are held by their handbrakes; the motorbike rests on its stand, where the
        // village's passers-by may nudge it a little.
        EXPECT_LT(glm::length(t.position() - start[i]), i == 2 ? 0.5f : 0.05f) << names[i];
        // An up.y of 0.95 allows a tilt of about 18 degrees, enough for the bike's lean on its
        // stand but not for a fall.
        EXPECT_GT(t.up().y, 0.95f) << names[i] << " stands on its wheels (the motorbike on its stand)";
    }
}
