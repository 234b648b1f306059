/*
 * Loads small scenes from JSON text, steps the simulation and checks how colliders take their
 * shape, follow the body above them and report trigger pairs. Shapes are measured by casting a ray
 * down onto them, and trigger calls are read from the journal a ContactRecorder keeps on an
 * object. Edits made by a test reach the physics world at a later step, so frames are run between
 * an edit and the check of its effect.
 */
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TestScenes.h"
#include "support/SceneFixture.h"

using physics_test::kGround;
using physics_test::Objects;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {
// One frame of this length makes one physics step; the stay counts below depend on it.
constexpr float kStep = 0.02f;

// Where a ray cast straight down from high above the origin meets something, or NaN.
float GroundHeight() {
    RaycastHit hit;
    // NaN fails every EXPECT_NEAR, so a shape missing from the world can't pass for one whose top
    // is at 0.
    return Physics::Raycast(Vector3(0, 50, 0), Vector3(0, -1, 0), hit) ? hit.point.y : NAN;
}
}  // namespace

class ColliderTest : public SceneFixture {
protected:
    // The named object must be in the loaded scene and carry a ContactRecorder, since both lookups
    // are dereferenced.
    ContactRecorder& Recorder(const char* name) { return *scene().Find(name)->GetComponent<ContactRecorder>(); }
};

TEST_F(ColliderTest, theObjectsScaleScalesTheShape) {
    struct Case {
        const char* collider;
        const char* scale;
        float top;
    };
    // Each top is worked out from the scale. The second box has its centre at 1 × -2 = -2 and a
    // half height of 1 × 2 = 2, so its top is at 0: a negative scale mirrors the centre but not
    // the size. The sphere takes the largest scale, 0.5 × 2 = 1. The last capsule lies along x, so
    // its radius grows with the z scale: 0.5 × 3 = 1.5.
    const Case cases[] = {
        {R"({"type": "BoxCollider", "size": [1, 1, 1]})", "[1, 3, 1]", 1.5f},
        {R"({"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]})", "[1, -2, 1]", 0},
        {R"({"type": "SphereCollider", "radius": 0.5})", "[2, 1, 1]", 1},
        {R"({"type": "CapsuleCollider", "radius": 0.5, "height": 2})", "[1, 2, 1]", 2},
        {R"({"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 0})", "[1, 1, 3]", 1.5f},
    };
    for (const Case& c : cases) {
        LoadText(
            Objects(std::string(R"({"name": "S", "scale": )") + c.scale + R"(, "components": [)" + c.collider + "]}"));
        // The loaded shape has to go through a step before a ray can meet it.
        RunFrames(1, kStep);
        EXPECT_NEAR(GroundHeight(), c.top, 1e-3f) << c.collider << " scaled " << c.scale;
    }
}

TEST_F(ColliderTest, collidersOnChildrenMoveWithTheBodyAboveThem) {
    LoadText(Objects(kGround, R"({"name": "Cart", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}],
        "children": [{"name": "Left", "position": [-1, 0, 0], "components": [{"type": "BoxCollider"}]},
                     {"name": "Right", "position": [1, 0, 0], "components": [{"type": "SphereCollider"}]}]})"));
    // The 1.5 m drop takes about 0.55 s; the remaining time lets the cart settle.
    RunSeconds(3);
    Object* cart = scene().Find("Cart");
    auto* body = cart->GetComponent<Rigidbody>();
    EXPECT_EQ(scene().Find("Left")->GetComponent<Collider>()->attachedRigidbody(), body);
    EXPECT_EQ(scene().Find("Right")->GetComponent<Collider>()->attachedRigidbody(), body);
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.03f) << "it rests on both parts";
    EXPECT_NEAR(math::DeltaAngle(cart->transform().eulerAngles().z, 0), 0, 1)
        << "level: the box and the ball are equally tall";
    // Taking the body away leaves its colliders as static ones where they are.
    Destroy(body);
    // The body goes at the end of the first frame, and the second steps the world without it.
    RunFrames(2, kStep);
    EXPECT_EQ(scene().Find("Left")->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    // The ray comes down at x = -1, where Left rests. Hitting Left rather than the ground shows
    // that its collider is still in the world.
    EXPECT_TRUE(Physics::Raycast(Vector3(-1, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Left");
}

TEST_F(ColliderTest, badShapesAreLoggedAndTakeNoPart) {
    struct Case {
        const char* collider;
        const char* message;
    };
    // Each message is a fragment of the error expected in the log. The second mesh names vertex 7
    // in a list of three, and the terrain gives 3 heights where 3 × 3 = 9 are needed.
    const Case cases[] = {
        {R"({"type": "BoxCollider", "size": [0, 1, 1]})", "size must be above zero"},
        {R"({"type": "BoxCollider", "size": [1, -1, 1]})", "size must be above zero"},
        {R"({"type": "SphereCollider", "radius": -1})", "radius must be above zero"},
        {R"({"type": "CapsuleCollider", "direction": 5})", "direction must be"},
        {R"({"type": "MeshCollider"})", "the mesh has no triangles"},
        {R"({"type": "MeshCollider", "sharedMesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 7]}})",
         "outside the vertex list"},
        {R"({"type": "TerrainCollider", "heightmapResolution": 3, "heights": [0, 0, 0]})", "heights for a 3 × 3"},
        {R"({"type": "WheelCollider"})", "needs a Rigidbody"},
    };
    for (const Case& c : cases) {
        // Capturing starts before the scene loads, so errors from loading and from stepping are
        // both caught.
        LogCapture log;
        LoadText(Objects(
            std::string(R"({"name": "Bad", "components": [)") + c.collider + "]}",
            R"({"name": "Ball", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]})"));
        // Free fall covers about 4.9 m in a second, taking the ball from 2 to about -2.9. A bad
        // shape that still took part at the origin would hold it up.
        RunSeconds(1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.collider;
        EXPECT_LT(scene().Find("Ball")->transform().position().y, 0) << c.collider << ": the ball fell through";
    }
}

TEST_F(ColliderTest, aShapeChangedByCodeIsRebuiltAtTheNextStep) {
    LoadText(Objects(R"({"name": "S", "components": [{"type": "SphereCollider", "radius": 0.5}]})"));
    RunFrames(1, kStep);
    // No call announces the new radius; the next step has to notice the change by itself. Until
    // then the top stays at 0.5, and afterwards it is at 2.
    scene().Find("S")->GetComponent<SphereCollider>()->radius = 2;
    EXPECT_NEAR(GroundHeight(), 0.5f, 1e-3f) << "queries see the world of the last step";
    RunFrames(1, kStep);
    EXPECT_NEAR(GroundHeight(), 2, 1e-3f);
}

TEST_F(ColliderTest, aStaticColliderMovedByCodeIsWhereItWasPutAfterTheNextStep) {
    // The car has a body but no collider, so a ray at the origin can meet nothing but the door.
    LoadText(Objects(
        R"({"name": "Door", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})",
        R"({"name": "Car", "position": [10, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true}]})"));
    RunFrames(1, kStep);
    Object* door = scene().Find("Door");
    door->transform().setPosition(Vector3(0, 2, 0));
    RunFrames(1, kStep);
    // The centre at 2 plus half the box's height of 1 gives 2.5.
    EXPECT_NEAR(GroundHeight(), 2.5f, 1e-3f);
    // Put under a body, it becomes one of its parts.
    door->transform().SetParent(&scene().Find("Car")->transform());
    RunFrames(1, kStep);
    EXPECT_EQ(door->GetComponent<Collider>()->attachedRigidbody(), scene().Find("Car")->GetComponent<Rigidbody>());
    // The door has to follow its new body away from x = 0. With nothing else there for the ray to
    // meet, GroundHeight gives NaN.
    scene().Find("Car")->transform().setPosition(Vector3(20, 0, 0));
    RunFrames(1, kStep);
    EXPECT_TRUE(std::isnan(GroundHeight())) << "it went along with the car";
}

// ---- triggers -------------------------------------------------------------------------------

TEST_F(ColliderTest, aTriggerReportsEnterThenOneStayPerStepThenExit) {
    LoadText(
        Objects(R"({"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                                         {"type": "ContactRecorder"}]})",
                R"({"name": "Ball", "position": [0, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true},
                         {"type": "SphereCollider", "radius": 0.5}, {"type": "ContactRecorder"}]})"));
    // The first step gives the enter and the other nine give one stay each. The ball is kinematic,
    // so it doesn't fall out of the zone meanwhile.
    RunFrames(10, kStep);
    EXPECT_EQ(Recorder("Zone").With("trigger-enter"), std::vector<std::string>{"trigger-enter Ball"});
    EXPECT_EQ(Recorder("Zone").With("trigger-stay").size(), 9u);
    EXPECT_EQ(Recorder("Ball").With("trigger-stay").size(), 9u) << "both sides are told";
    scene().Find("Ball")->transform().setPosition(Vector3(5, 0, 0));
    // The first of these steps reports the exit; the other two would show up any stray call after
    // it.
    RunFrames(3, kStep);
    EXPECT_THAT(Recorder("Zone").With("trigger-exit"), ElementsAre("trigger-exit Ball"));
    EXPECT_EQ(Recorder("Zone").calls.back(), "trigger-exit Ball") << "nothing after the exit";
    // With matches from the start of an entry, so "enter" doesn't pick up "trigger-enter".
    EXPECT_TRUE(Recorder("Zone").With("enter").empty()) << "a trigger makes no contacts";
}

TEST_F(ColliderTest, leavingTheWorldEndsTriggerPairs) {
    const std::string zone =
        R"({"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                                                 {"type": "ContactRecorder"}]})";
    const std::string ball = R"({"name": "Ball", "components": [{"type": "Rigidbody", "isKinematic": true},
                                                                 {"type": "SphereCollider", "radius": 0.5}]})";
    // Deactivated: the exit comes with the next step. Destroyed: at the end of the frame.
    for (bool destroy : {false, true}) {
        LoadText(Objects(zone, ball));
        RunFrames(2, kStep);
        Object* b = scene().Find("Ball");
        if (destroy)
            Destroy(b);
        else
            b->SetActive(false);
        RunFrames(1, kStep);
        // The journal takes the name from the other object, so a destroyed ball must still be
        // readable when its exit is reported.
        EXPECT_THAT(Recorder("Zone").With("trigger-exit"), ElementsAre("trigger-exit Ball")) << destroy;
        // Further steps show that the exit isn't repeated and that no stay follows it.
        RunFrames(3, kStep);
        EXPECT_EQ(Recorder("Zone").With("trigger-exit").size(), 1u) << destroy;
        EXPECT_EQ(Recorder("Zone").calls.back(), "trigger-exit Ball");
    }
}

TEST_F(ColliderTest, eachColliderOfABodyInATriggerIsAPairOfItsOwn) {
    // The water spans x from -5 to 5, so the rock at x = 3 is inside it; it makes no pair because
    // neither side has a body. The boat's recorder sits on the body's object while the colliders
    // sit on its children, so it hears of Water once for Bow and once for Stern.
    LoadText(Objects(
        R"({"name": "Water", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 2, 10]},
                                                          {"type": "ContactRecorder"}]})",
        R"({"name": "Boat", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "ContactRecorder"}],
                         "children": [{"name": "Bow", "position": [0, 0, 1], "components": [{"type": "BoxCollider"}]},
                                      {"name": "Stern", "position": [0, 0, -1], "components": [{"type": "BoxCollider"}]}]})",
        R"({"name": "Rock", "position": [3, 0, 0], "components": [{"type": "SphereCollider"}]})"));
    RunFrames(2, kStep);
    // Both pairs begin in the same step, and their order is left open.
    EXPECT_THAT(Recorder("Water").With("trigger-enter"),
                UnorderedElementsAre("trigger-enter Bow", "trigger-enter Stern"))
        << "static rock: a trigger needs a body on one side";
    EXPECT_THAT(Recorder("Boat").With("trigger-enter"), ElementsAre("trigger-enter Water", "trigger-enter Water"))
        << "the body's object hears about each of its parts";
}

// A parked vehicle's zones are not looked at again while nothing moves; they still report what
// they hold every step and notice a door swung into them, a thing dropped in and their own car leaving.
TEST_F(ColliderTest, aTriggerOnAStillBodyKeepsItsPairsAndSeesWhatMovesIn) {
    // The zone spans x from -1.5 to 1.5 and z from 0 to 2, so it holds the post and also overlaps
    // the car's own box. The car is missing from the expected enters: a trigger makes no pair with
    // a collider of its own body.
    LoadText(
        Objects(R"({"name": "Post", "position": [0, 0, 1], "components": [{"type": "BoxCollider"}]})",
                R"({"name": "Door", "position": [6, 0, 0], "components": [{"type": "BoxCollider"}]})",
                R"({"name": "Car", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}],
            "children": [{"name": "Zone", "position": [0, 0, 1], "components": [
                {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 2]}, {"type": "ContactRecorder"}]}]})"));
    RunFrames(20, kStep);
    // The journal grows through the whole test, so later checks list the earlier entries as well.
    ContactRecorder& zone = Recorder("Zone");
    EXPECT_THAT(zone.With("trigger-enter"), ElementsAre("trigger-enter Post"));
    EXPECT_EQ(zone.With("trigger-stay").size(), 19u) << "a stay every step while nothing moves";
    // Centred at x = 1.5, the door straddles the edge of the zone.
    scene().Find("Door")->transform().setPosition(Vector3(1.5f, 0, 1));
    RunFrames(2, kStep);
    EXPECT_THAT(zone.With("trigger-enter"), ElementsAre("trigger-enter Post", "trigger-enter Door"));
    scene().Find("Door")->transform().setPosition(Vector3(6, 0, 0));
    RunFrames(2, kStep);
    EXPECT_THAT(zone.With("trigger-exit"), ElementsAre("trigger-exit Door"));
    // The copy brings the door's box along, and the body added below makes it fall. Its underside
    // starts at 2.5 and meets the zone's top at 1 after about 0.55 s, well within the second that
    // is run.
    Object& ball = Instantiate(*scene().Find("Door"), Vector3(-1, 3, 1), Quaternion(1, 0, 0, 0));
    ball.name = "Ball";
    ball.AddComponent<Rigidbody>();
    RunSeconds(1);
    EXPECT_THAT(zone.With("trigger-enter"),
                ElementsAre("trigger-enter Post", "trigger-enter Door", "trigger-enter Ball"));
    // The zone leaves with its car, so the post's pair must end although the post never moved. The
    // door's exit in the list below is the one from before.
    scene().Find("Car")->transform().setPosition(Vector3(0, 0, 20));
    RunFrames(2, kStep);
    EXPECT_THAT(zone.With("trigger-exit"),
                UnorderedElementsAre("trigger-exit Door", "trigger-exit Post", "trigger-exit Ball"));
}

TEST_F(ColliderTest, aTriggerOnAMovingBodyFollowsIt) {
    // Here Zone is a solid box and the trigger is the car's Detector, which sits ahead of it.
    LoadText(Objects(
        R"({"name": "Zone", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]})",
        R"({"name": "Car", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"},
                         {"type": "ContactRecorder"}],
                         "children": [{"name": "Detector", "position": [0, 0, 1.5], "components": [{"type": "BoxCollider", "isTrigger": true}]}]})"));
    RunFrames(1, kStep);
    scene().Find("Car")->GetComponent<Rigidbody>()->velocity = Vector3(0, 0, 5);
    // At 5 m/s the car covers about 2.5 m. The detector's front goes from z = 2 to 4.5, past the
    // zone's near face at 4, while the car's own front gets to 3 and touches nothing.
    RunSeconds(0.5f);
    EXPECT_THAT(Recorder("Car").With("trigger-enter"), ElementsAre("trigger-enter Zone"))
        << "the detector reached the zone before the car did";
    EXPECT_TRUE(Recorder("Car").With("enter").empty());
}
