/*
 * Checks how rigid bodies fall, take pushes, follow their transforms, sleep and cope with bad
 * numbers. Each test loads a small scene from text, advances it in fixed steps of 0.02 s and
 * compares the result with values worked out by hand. Pushes and moves show their effect only
 * after a further step, so a test makes its change, steps and then reads. Gravity is switched off
 * in many scenes so that the push under test is the sole cause of motion.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TestScenes.h"
#include "support/SceneFixture.h"

using physics_test::kGround;
using physics_test::Objects;

namespace {
constexpr float kStep = 0.02f;
}  // namespace

class RigidbodyTest : public SceneFixture {
protected:
    // The name must belong to an object that carries a Rigidbody, because both pointers are
    // dereferenced unchecked.
    Rigidbody& Body(const char* name) { return *scene().Find(name)->GetComponent<Rigidbody>(); }
    /// Exactly one fixed step.
    void Step() { RunFrames(1, kStep); }
};

TEST_F(RigidbodyTest, aFallingBoxComesToRestOnEveryKindOfGround) {
    struct Case {
        const char* what;
        std::string ground;
        float restY;
    };
    // The box's half height of 0.5 is added to the surface height. The terrain's heights are
    // fractions of its size in y, so 0.25 * 4 puts its surface at 1 and the box at 1.5. Its
    // position is its corner, hence -10 to centre 20 m on the origin.
    const Case cases[] = {
        {"box", kGround, 0.5f},
        {"terrain", R"({"name": "Ground", "position": [-10, 0, -10], "components": [{"type": "TerrainCollider",
            "heightmapResolution": 3, "size": [20, 4, 20], "heights": [0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25]}]})",
         1.5f},
        {"mesh", R"({"name": "Ground", "components": [{"type": "MeshCollider", "sharedMesh": {
            "vertices": [[-10, 0, -10], [-10, 0, 10], [10, 0, 10], [10, 0, -10]], "triangles": [0, 1, 2, 0, 2, 3]}}]})",
         0.5f},
    };
    for (const Case& c : cases) {
        LoadText(Objects(c.ground, R"( {"name": "Box", "position": [0, 3, 0], "rotation": [0, 30, 0],
                                        "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})"));
        RunSeconds(3);
        EXPECT_NEAR(scene().Find("Box")->transform().position().y, c.restY, 0.03f) << c.what;
        EXPECT_LT(glm::length(Body("Box").velocity), 0.02f) << c.what;
        // A yaw still at 30 shows that the landing neither tipped nor spun the box.
        EXPECT_NEAR(scene().Find("Box")->transform().eulerAngles().y, 30, 0.5f) << c.what << ": it landed flat";
    }
}

TEST_F(RigidbodyTest, forceModesChangeTheVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a 2 kg body pushed with 10
    };
    // Force and Acceleration act over one step, giving 10 / 2 * 0.02 = 0.1 and 10 * 0.02 = 0.2.
    // Impulse and VelocityChange act at once, giving 5 and 10. Only Force and Impulse are divided
    // by the mass.
    const Case cases[] = {{ForceMode::Force, 10 / 2.0f * kStep},
                          {ForceMode::Acceleration, 10 * kStep},
                          {ForceMode::Impulse, 10 / 2.0f},
                          {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        LoadText(Objects(R"({"name": "B", "components": [{"type": "Rigidbody", "mass": 2, "useGravity": false},
                                                        {"type": "SphereCollider"}]})"));
        Step();
        Body("B").AddForce(Vector3(10, 0, 0), c.mode);
        Step();
        EXPECT_NEAR(Body("B").velocity.x, c.expected, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, anOffCentrePushTurnsTheBodyAndPointVelocitiesFollow) {
    LoadText(Objects(R"({"name": "B", "components": [{"type": "Rigidbody", "useGravity": false, "angularDrag": 0},
                                                    {"type": "BoxCollider"}]})"));
    Step();
    Rigidbody& b = Body("B");
    // A 1 kg unit cube has an inertia of 1/6 about each axis.
    b.AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::Impulse);
    Step();
    EXPECT_NEAR(b.velocity.z, 1, 1e-3f);
    // The torque impulse is (1, 0, 0) x (0, 0, 1) = (0, -1, 0), and dividing by 1/6 gives -6. One
    // metre along +X that spin adds 6 to the body's own speed of 1 along Z, hence 7 below. Angular
    // drag is zero in the scene so that it takes nothing off these values.
    EXPECT_NEAR(b.angularVelocity.y, -6, 0.05f);
    EXPECT_NEAR(b.GetPointVelocity(b.worldCenterOfMass() + Vector3(1, 0, 0)).z, 7, 0.05f);
}

TEST_F(RigidbodyTest, movingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    LoadText(Objects(
        R"({"name": "B", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}]})"));
    Step();
    Rigidbody& b = Body("B");
    b.velocity = Vector3(1, 0, 0);
    Step();
    b.transform().setPosition(Vector3(100, 0, 0));
    Step();
    // The step after the teleport still moves the body by its velocity, 1 * 0.02, on from the new
    // place.
    EXPECT_NEAR(b.transform().position().x, 100 + kStep, 1e-3f);
    EXPECT_NEAR(b.velocity.x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, aKinematicBodyMovedByMovePositionPushesADynamicOne) {
    LoadText(Objects(kGround, R"(
        {"name": "Pusher", "position": [-2, 0.5, 0], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]},
        {"name": "Crate", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})"));
    Rigidbody& pusher = Body("Pusher");
    for (int i = 1; i <= 100; ++i) {
        // Each target is 0.02 further on, which at 0.02 s a step makes 1 m/s, and the last one is
        // x = 0. The pusher's front face then stands at 0.5, so the crate's centre must be near 1
        // or beyond.
        pusher.MovePosition(Vector3(-2 + 0.02f * i, 0.5f, 0));
        Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0, 1e-4f) << "the transform follows the move";
    EXPECT_GT(scene().Find("Crate")->transform().position().x, 0.9f) << "the crate was pushed along";
    EXPECT_NEAR(pusher.velocity.x, 1, 0.01f) << "a kinematic body reports the speed of its moves";
}

TEST_F(RigidbodyTest, aKinematicBodyParentedToAMovingOneRidesAlong) {
    LoadText(
        Objects(R"({"name": "Bus", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}],
        "children": [{"name": "Rider", "position": [0, 2, 0], "components": [{"type": "Rigidbody", "isKinematic": true},
                                                                               {"type": "SphereCollider"}]}]})"));
    Step();
    Body("Bus").velocity = Vector3(0, 0, 10);
    RunFrames(50, kStep);
    RaycastHit hit;
    // After 50 steps at 10 m/s the bus has gone 10 m. The ray comes from ahead and meets the front
    // of the rider's 0.5 sphere, at 10.5 less the 0.2 of one step.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 2, 20), Vector3(0, 0, -1), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Rider");
    // Moved by its parent, it follows at the start of each step: queries see it one step behind.
    EXPECT_NEAR(hit.point.z, 10.5f - 10 * kStep, 1e-3f) << "the rider's collider is where the bus took it";
}

TEST_F(RigidbodyTest, frozenRotationKeepsTheBodyUpright) {
    LoadText(Objects(R"({"name": "B", "components": [{"type": "Rigidbody", "useGravity": false, "constraints": 112},
                                                    {"type": "BoxCollider"}]})"));
    Step();
    Rigidbody& b = Body("B");
    // This off-centre impulse has a torque of (5, -5, 0) and would turn a free body about X and Y.
    // The constraint must cancel the turn while leaving the full 5 m/s along Z.
    b.AddForceAtPosition(Vector3(0, 0, 5), Vector3(1, 1, 0), ForceMode::Impulse);
    RunFrames(10, kStep);
    EXPECT_NEAR(b.velocity.z, 5, 1e-3f);
    EXPECT_EQ(b.angularVelocity, Vector3(0));
    EXPECT_NEAR(math::Angle(b.rotation(), Quaternion(1, 0, 0, 0)), 0, 1e-3f);
}

TEST_F(RigidbodyTest, theCentreOfMassComesFromTheCollidersUnlessSet) {
    LoadText(
        Objects(R"({"name": "B", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}],
        "children": [{"name": "Tail", "position": [2, 0, 0], "components": [{"type": "BoxCollider"}]}]})"));
    Step();
    Rigidbody& b = Body("B");
    EXPECT_NEAR(b.centerOfMass().x, 1, 1e-4f) << "halfway between two equal boxes";
    // A centre set by hand has to survive the next step rather than be worked out again from the
    // colliders; only ResetCenterOfMass brings back the 1.
    b.setCenterOfMass(Vector3(0, -1, 0));
    Step();
    EXPECT_EQ(b.centerOfMass(), Vector3(0, -1, 0));
    b.AddForce(Vector3(0, 0, 1), ForceMode::Impulse);
    Step();
    EXPECT_NEAR(glm::length(b.angularVelocity), 0, 1e-4f) << "a push at the centre of mass does not turn it";
    b.ResetCenterOfMass();
    Step();
    EXPECT_NEAR(b.centerOfMass().x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, aRestingBodyFallsAsleepAndWakesWhenPushed) {
    LoadText(Objects(kGround, R"( {"name": "B", "position": [0, 0.5, 0],
        "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})"));
    RunSeconds(3);
    Rigidbody& b = Body("B");
    EXPECT_TRUE(b.IsSleeping());
    b.AddForce(Vector3(0, 0, 5), ForceMode::VelocityChange);
    Step();
    EXPECT_FALSE(b.IsSleeping());
    // One step of friction may take a little off the 5 m/s, so the check leaves room for it.
    EXPECT_GT(b.velocity.z, 4);
    // Sleep acts at once: the body is asleep with zero velocity before any further step.
    b.Sleep();
    EXPECT_TRUE(b.IsSleeping());
    EXPECT_EQ(b.velocity, Vector3(0));
}

TEST_F(RigidbodyTest, withCollisionDetectionOffABodyFallsThroughTheGround) {
    LoadText(Objects(kGround, R"( {"name": "B", "position": [0, 2, 0],
        "components": [{"type": "Rigidbody", "detectCollisions": false}, {"type": "BoxCollider"}]})"));
    RunSeconds(1);
    // Free fall takes the body about 4.9 m down in a second, from 2 to well below the ground's top
    // at 0.
    EXPECT_LT(scene().Find("B")->transform().position().y, -1);
}

TEST_F(RigidbodyTest, theSameScenePlayedTwiceEndsInTheSameState) {
    std::string heap;
    // Four bodies to a layer, with i / 4 an integer division that gives the layer number. For i =
    // 5 this is a box at x 0.7, y 2.1, z 0.8, turned by 85 degrees. The commas join all 60 objects
    // into one text, since Objects takes only a few arguments.
    for (int i = 0; i < 60; ++i)
        heap += std::string(i ? "," : "") + R"({"name": "B", "position": [)" + std::to_string(i % 4 * 0.7f) + ", " +
                std::to_string(1 + i / 4 * 1.1f) + ", " + std::to_string(i % 3 * 0.4f) + R"(], "rotation": [0, )" +
                std::to_string(i * 17) + R"(, 0], "components": [{"type": "Rigidbody"}, {"type": )" +
                (i % 2 ? R"("BoxCollider"})" : R"("CapsuleCollider"})") + "]}";
    auto play = [&] {
        LoadText(Objects(kGround, heap));
        RunSeconds(3);
        std::vector<float> state;
        // All the bodies share one name, so they are collected by type. The two runs are compared
        // entry by entry, so the bodies must also be listed in the same order each time.
        for (Rigidbody* b : scene().FindObjectsOfType<Rigidbody>()) {
            const Vector3 p = b->position();
            const Quaternion q = b->rotation();
            state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return state;
    };
    const std::vector<float> first = play();
    // Compared exactly, without a tolerance: a difference in the last bit of any float fails the
    // test.
    EXPECT_EQ(play(), first);
}

TEST_F(RigidbodyTest, nonFiniteInputIsLoggedAndIgnored) {
    LoadText(Objects(
        R"({"name": "B", "components": [{"type": "Rigidbody", "mass": 0, "useGravity": false}, {"type": "BoxCollider"}]})"));
    // Capturing starts after the load, so the mass error must be logged during the first step.
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "mass must be above zero"));
    Rigidbody& b = Body("B");
    b.AddForce(Vector3(NAN, 0, 0));
    b.AddTorque(Vector3(0, INFINITY, 0), ForceMode::Impulse);
    b.velocity = Vector3(NAN);
    b.MovePosition(Vector3(0, NAN, 0));
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a finite vector"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "non-finite velocity"));
    // With gravity off nothing else moves the body, so exact zeros show that none of the bad
    // values got through. A NaN would fail here too, as it equals nothing.
    EXPECT_EQ(b.velocity, Vector3(0));
    EXPECT_EQ(b.transform().position(), Vector3(0));
}
