/*
 * Drops or places bodies on other colliders and checks the collision calls that follow: what they
 * carry, when they come and which objects get them. Recorders on the objects keep a journal and
 * the last enter, which the tests read once the frames have run. The two sides of a touch see it
 * from opposite points of view, so relative velocity, impulse and normal change sign between them.
 */
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TestScenes.h"
#include "support/SceneFixture.h"

using physics_test::Objects;
using ::testing::ElementsAre;

namespace {

constexpr float kStep = 0.02f;

// One metre thick and centred at -0.5, the ground has its top at y = 0, so heights in the scenes
// are heights above it.
const std::string kGround = R"({"name": "Ground", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [40, 1, 40]}, {"type": "ContactRecorder"}]})";

// Destroys whatever it first touches, from inside the collision call.
class Wrecker : public Component {
    OUTSKIRTS_COMPONENT(Wrecker)
public:
    void OnCollisionEnter(const Collision& c) override { Destroy(c.gameObject); }
};

}  // namespace

class CollisionTest : public SceneFixture {
protected:
    ContactRecorder& Recorder(const char* name) { return *scene().Find(name)->GetComponent<ContactRecorder>(); }
};

TEST_F(CollisionTest, aLandingReportsTheApproachSpeedAndTheImpulseToBothSides) {
    LoadText(
        Objects(kGround, R"({"name": "Ball", "position": [0, 5.5, 0], "components": [{"type": "Rigidbody", "mass": 2},
        {"type": "SphereCollider", "radius": 0.5}, {"type": "ContactRecorder"}]})"));
    RunSeconds(2);
    // The ball's underside starts at 5.5 - 0.5 = 5, which gives √(2 × 9.81 × 5) ≈ 9.9 m/s after
    // about one second. With a mass of 2 the impulse is about 19.8.
    const float speed = std::sqrt(2 * 9.81f * 5);  // falling 5 m
    // The recorder keeps the latest enter, so a bounce followed by a second landing would replace
    // these figures with smaller ones.
    const Collision& ball = Recorder("Ball").lastEnter;
    EXPECT_NEAR(ball.relativeVelocity.y, speed, 0.3f) << "the ground rises towards the ball";
    EXPECT_NEAR(ball.impulse.y, 2 * speed, 0.1f * 2 * speed) << "a dead stop: the impulse is m v";
    ASSERT_GT(ball.contactCount(), 0);
    EXPECT_NEAR(ball.GetContact(0).normal.y, 1, 1e-3f);
    EXPECT_NEAR(ball.GetContact(0).point.y, 0, 0.02f);
    EXPECT_EQ(ball.GetContact(0).otherCollider, scene().Find("Ground")->GetComponent<Collider>());
    EXPECT_EQ(ball.collider, scene().Find("Ground")->GetComponent<Collider>());
    // The ground has no body, so the collision is told apart by its collider and object alone.
    EXPECT_EQ(ball.rigidbody, nullptr);
    EXPECT_EQ(ball.gameObject, scene().Find("Ground"));

    const Collision& ground = Recorder("Ground").lastEnter;
    EXPECT_NEAR(ground.relativeVelocity.y, -speed, 0.3f);
    // This tolerance is far tighter than the one against theory, as both sides must report the
    // same impulse with opposite signs.
    EXPECT_NEAR(ground.impulse.y, -ball.impulse.y, 1e-3f);
    EXPECT_NEAR(ground.GetContact(0).normal.y, -1, 1e-3f);
    EXPECT_EQ(ground.rigidbody, scene().Find("Ball")->GetComponent<Rigidbody>());
}

TEST_F(CollisionTest, aPairEntersOnceStaysWhileTouchingAndExitsWhenApart) {
    LoadText(Objects(kGround, R"({"name": "Box", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody"},
        {"type": "BoxCollider"}, {"type": "ContactRecorder"}]})"));
    // The box starts at its resting height, so the first step gives the enter and the other 19
    // give one stay each.
    RunFrames(20, kStep);
    ContactRecorder& box = Recorder("Box");
    EXPECT_THAT(box.With("enter"), ElementsAre("enter Ground"));
    EXPECT_EQ(box.With("stay").size(), 19u);
    scene().Find("Box")->transform().setPosition(Vector3(0, 5, 0));
    RunFrames(2, kStep);
    EXPECT_THAT(box.With("exit"), ElementsAre("exit Ground"));
    EXPECT_THAT(Recorder("Ground").With("exit"), ElementsAre("exit Box"));
}

TEST_F(CollisionTest, theBodyAndTheObjectOfTheTouchingColliderAreBothTold) {
    LoadText(Objects(
        kGround,
        R"({"name": "Cart", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody"}, {"type": "ContactRecorder"}],
        "children": [{"name": "Wheel", "components": [{"type": "SphereCollider"}, {"type": "ContactRecorder"}]}]})"));
    RunFrames(3, kStep);
    EXPECT_THAT(Recorder("Cart").With("enter"), ElementsAre("enter Ground"));
    EXPECT_THAT(Recorder("Wheel").With("enter"), ElementsAre("enter Ground"));
    // The cart has no collider of its own; the contact still tells which of its parts touched.
    EXPECT_EQ(Recorder("Cart").lastEnter.GetContact(0).thisCollider, scene().Find("Wheel")->GetComponent<Collider>());
    EXPECT_THAT(Recorder("Ground").With("enter"), ElementsAre("enter Cart")) << "the other side is the body";
}

TEST_F(CollisionTest, destroyingTheOtherSideFromACallIsSafe) {
    // The crate has a recorder too, so the touch that destroys it is also one it would be told
    // about.
    LoadText(Objects(
        R"({"name": "Crate", "position": [0, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true},
                         {"type": "BoxCollider", "size": [4, 1, 4]}, {"type": "ContactRecorder"}]})",
        R"({"name": "Ball", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]})"));
    scene().Find("Ball")->AddComponent<Wrecker>();
    // The ball meets the crate after falling 1 m, in about 0.45 s. The second left takes it well
    // below 0 even from rest, unless the crate still holds it.
    RunSeconds(1.5f);
    EXPECT_EQ(scene().Find("Crate"), nullptr);
    EXPECT_LT(scene().Find("Ball")->transform().position().y, 0) << "it fell on once the crate was gone";
}
