/*
 * Checks how villagers walk, turn, stop and die, and how a component circles its parent. WalkScene
 * puts one Pedestrian prefab on flat ground with a list of waypoints; the tests let time pass and
 * compare position, heading, the animator's speed value and the isMoving and isDead flags. A speed
 * of 1 metre and 90 degrees a second makes the expected places easy to work out from the seconds
 * run. Collisions are tried both by calling the handler directly and with a moving body.
 */
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "support/SceneFixture.h"
#include "world/NPC.h"
#include "world/WalkInCircle.h"

namespace {

// The standard pedestrian on flat ground, walking the given waypoints (objects "P0", "P1", ...).
std::string WalkScene(const std::string& points, const std::string& ids, const std::string& extra = "") {
    // The ground box is 1 high and centred at -0.5, so its top lies at height 0, where the
    // waypoints are. ids is pasted in as quoted names, and an empty text gives an empty list;
    // extra must start with its own comma.
    return R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "scale": [100, 1, 100], "components": [{"type": "BoxCollider"}]},
      )" + points +
           R"(,
      {"prefab": "Pedestrian", "override": {"NPC": {"defaultPoints": [)" +
           ids + R"(], "moveOnStart": true,
        "loopDefaultPoints": false, "moveSpeed": 1, "rotationSpeed": 90}}})" +
           extra + "]}";
}

class Pedestrians : public SceneFixture {
protected:
    // Looks the walker up on each call, so it stays right after a test loads a second scene.
    NPC& Walker() { return *scene().FindObjectOfType<NPC>(); }
    float Speed() { return Walker().animator->GetFloat("speed"); }
};

// The first point is where the walk starts: the figure is placed on it with its rotation. With no
// second point the walk is over within two frames.
TEST_F(Pedestrians, aWalkOverOnePointEndsOnceStandingOnItFacingItsWay) {
    LoadText(WalkScene(R"({"name": "P0", "position": [2, 0, 3], "rotation": [0, 40, 0]})", R"("P0")"));
    RunFrames(2);
    NPC& n = Walker();
    EXPECT_FALSE(n.isMoving);
    EXPECT_EQ(Speed(), 0);
    EXPECT_NEAR(n.transform().position().x, 2, 1e-5);
    EXPECT_NEAR(n.transform().eulerAngles().y, 40, 1e-3);
}

TEST_F(Pedestrians, walkingHeadsForEachPointAndTurnsSlowlyWhereItStandsOnOneFacingAway) {
    LoadText(WalkScene(R"({"name": "P0"}, {"name": "P1", "position": [0, 0, 2]},
                          {"name": "P2", "position": [0, 0, 2], "rotation": [0, 90, 0]})",
                       R"("P0", "P1", "P2")"));
    // P1 is 2 metres away, so one second at 1 metre a second ends halfway.
    RunSeconds(1);
    NPC& n = Walker();
    EXPECT_TRUE(n.isMoving);
    EXPECT_EQ(n.targetPoint.get(), &scene().Find("P1")->transform());
    EXPECT_NEAR(n.transform().position().z, 1, 0.05f);
    EXPECT_EQ(Speed(), 1);
    EXPECT_EQ(n.animator->currentStateName(), "Walk");
    // P1 is reached after about 2 seconds. At 2.5 the figure is roughly halfway through the
    // 90-degree turn that P2 asks for, and it needs until about 3 seconds to finish. While turning
    // on the spot the animator gets 0.2 instead of 1, which selects Turn.
    RunSeconds(1.5f);  // on P2's spot, turning towards its 90 degrees at 90 degrees a second
    EXPECT_TRUE(n.isMoving);
    EXPECT_FLOAT_EQ(Speed(), 0.2f);
    EXPECT_EQ(n.animator->currentStateName(), "Turn");
    RunSeconds(0.6f);
    EXPECT_FALSE(n.isMoving);
    EXPECT_EQ(Speed(), 0);
    EXPECT_NEAR(n.transform().eulerAngles().y, 90, 0.1f);
}

TEST_F(Pedestrians, onlyABlowHarderThanTheDeathImpactKillsAndNeverAWalkingPlayer) {
    LoadText(WalkScene(R"({"name": "P0"}, {"name": "P1", "position": [0, 0, 20]})", R"("P0", "P1")",
                       R"(, {"name": "Player", "tag": "Player"}, {"name": "Crate"})"));
    RunFrames(2);
    NPC& n = Walker();
    const struct {
        const char* other;
        float speed;
        bool dies;
    } cases[] = {
        {"Crate", n.deathImpactValue, false}, {"Player", 20, false}, {"Crate", n.deathImpactValue + 0.01f, true}};
    for (const auto& k : cases) {
        Collision c;
        c.gameObject = scene().Find(k.other);
        c.relativeVelocity = {0, 0, k.speed};
        n.OnCollisionEnter(c);
        EXPECT_EQ(n.isDead, k.dies) << k.other << " at " << k.speed;
    }
}

TEST_F(Pedestrians, aCarSizedBodyAtSpeedKillsAndTheRagdollFallsFromTheStride) {
    // A 1,000 kg block sliding at 8 m/s (29 km/h) across the walker's path.
    LoadText(WalkScene(R"({"name": "P0"}, {"name": "P1", "position": [0, 0, 20]})", R"("P0", "P1")", R"(,
      {"name": "Car", "position": [-6, 0.8, 1.5], "scale": [1.8, 1.4, 4],
       "components": [{"type": "Rigidbody", "mass": 1000, "useGravity": false}, {"type": "BoxCollider"}]})"));
    RunFrames(1);
    scene().Find("Car")->GetComponent<Rigidbody>()->velocity = {8, 0, 0};
    NPC& n = Walker();
    // The block's front starts at x = -6 + 0.9 = -5.1 and at 8 metres a second reaches the
    // walker's line in under 0.7 seconds. By then the walker is near z = 0.6, inside the block's
    // span of -0.5 to 3.5. The 120-frame limit ends the loop if no hit comes.
    for (int i = 0; i < 120 && !n.isDead; ++i) RunFrames(1);
    ASSERT_TRUE(n.isDead);
    EXPECT_GT(n.ImpactValue, n.deathImpactValue);
    // Death swaps the animated figure for the ragdoll. The walker's own body turns kinematic and
    // its collider goes off, so it stays put and does not get in the ragdoll's way.
    EXPECT_FALSE(n.animatedObject->activeSelf());
    EXPECT_TRUE(n.ragdollObject->activeSelf());
    EXPECT_TRUE(n.GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(n.GetComponent<Collider>()->enabled());
    EXPECT_FALSE(n.isMoving);
    const Vector3 stoppedAt = n.transform().position();
    Transform& limpBody = *n.ragdollObject->transform().Find("Body");
    EXPECT_LT(math::Distance(limpBody.position(), n.transform().position()), 0.5f) << "starts where the figure was";
    RunSeconds(1);
    EXPECT_EQ(n.transform().position(), stoppedAt) << "the walk stopped for good";
    // The block moves along +X, so the ragdoll's body has to end up on that side of the place
    // where the walk stopped.
    EXPECT_GT(limpBody.position().x - stoppedAt.x, 0.5f) << "thrown along the blow";
    EXPECT_TRUE(std::isfinite(limpBody.position().y));
}

TEST_F(Pedestrians, walksWithoutPointsAreLoggedAndNobodyMoves) {
    LogCapture log;
    LoadText(WalkScene(R"({"name": "P0"})", ""));
    RunFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moveOnStart is set but defaultPoints has no first point"));
    NPC& n = Walker();
    // The log is checked with no frame in between, so the complaint has to come as soon as the
    // routine is started. An empty list and a list holding an empty reference are separate cases
    // with their own messages.
    n.StartRoutine(n.MoveNPC({}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a walk with no waypoints"));
    n.StartRoutine(n.MoveNPC({Ref<Transform>()}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a walk with a missing waypoint"));
    EXPECT_FALSE(n.isMoving);
}

TEST_F(Pedestrians, aStrollGoesRoundAgainUntilSomeoneStopsItOrItsRouteLosesAPoint) {
    LoadText(WalkScene(R"({"name": "P0"}, {"name": "P1", "position": [0, 0, 1]})", R"("P0", "P1")"));
    NPC& n = Walker();
    n.loopDefaultPoints = true;
    // One metre takes one second, so without looping the walker would still stand at z = 1. A
    // value below 0.9 shows that it has turned back.
    RunSeconds(1.5f);  // P1 reached; the next round heads back to P0
    EXPECT_TRUE(n.isMoving);
    EXPECT_LT(n.transform().position().z, 0.9f);
    n.isMoving = false;  // what a shop does to send its seller elsewhere
    // Gives the routine time to notice the cleared flag and come to rest before the position is
    // taken; the second after that shows that looping does not set it off again.
    RunSeconds(1);
    const Vector3 stopped = n.transform().position();
    RunSeconds(1);
    EXPECT_FALSE(n.isMoving);
    EXPECT_LT(math::Distance(n.transform().position(), stopped), 0.01f);

    LoadText(WalkScene(R"({"name": "P0"}, {"name": "P1", "position": [0, 0, 5]})", R"("P0", "P1")"));
    Walker().loopDefaultPoints = true;
    // Half a second into a 5-metre walk, P1 is still the target when it is destroyed. The loss
    // ends the walk even though looping is on.
    RunSeconds(0.5f);
    LogCapture log;
    Destroy(scene().Find("P1"));  // a waypoint gone in the middle of the walk
    RunSeconds(0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a walk with a missing waypoint"));
    EXPECT_FALSE(Walker().isMoving);
}

class Circling : public SceneFixture {};

TEST_F(Circling, goesRoundItsCentreFacingAlongTheCircle) {
    LoadText(R"({"objects": [{"name": "Centre", "children": [{"name": "Dog", "position": [0, 0.3, 0],
      "components": [{"type": "WalkInCircle", "radius": 2, "speed": 100}]}]}]})");
    WalkInCircle& w = *scene().FindObjectOfType<WalkInCircle>();
    Transform& t = w.transform();
    RunSeconds(0.9f);  // 45 steps of 1 degree: 100 x 0.02 / 2
    EXPECT_NEAR(w.angle, 45, 1e-3);
    // After 45 steps angle reads 45, but the last pose was set with 44, giving x = 2 * cos 44 =
    // 1.44 and z = 2 * sin 44 = 1.39.
    const float a = 44 * math::kDeg2Rad;  // the pose is set before the angle moves on
    EXPECT_NEAR(t.localPosition().x, 2 * std::cos(a), 1e-4);
    EXPECT_NEAR(t.localPosition().z, 2 * std::sin(a), 1e-4);
    EXPECT_NEAR(t.localPosition().y, 0.3f, 1e-6);
    // The direction of travel is the derivative of (cos a, sin a), at right angles to the line
    // from the centre.
    const Vector3 along(-std::sin(a), 0, std::cos(a));
    EXPECT_NEAR(glm::dot(t.forward(), along), 1, 1e-4);

    LogCapture log;
    // The step is speed * time / radius, so a radius of 0 would divide by zero. The error is
    // logged, the angle stays finite and the dog sits at its centre.
    w.radius = 0;
    RunSeconds(0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be walked round"));
    EXPECT_TRUE(std::isfinite(w.angle));
    EXPECT_EQ(t.localPosition().x, 0);
}

}  // namespace
