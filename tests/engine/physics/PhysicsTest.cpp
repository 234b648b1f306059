/*
 * Checks the ray, sphere-cast and overlap queries, and the rules by which layers or single pairs
 * of colliders ignore each other. The query tests load one row of boxes along +Z and run a step
 * before asking, so the expected distances follow from faces lying 0.5 either side of each centre.
 * The collision tests let bodies fall, then read their heights and the contacts recorded. Layer
 * rules are static state of Physics rather than part of a scene, so the fixture resets them after
 * each test.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TestScenes.h"
#include "support/SceneFixture.h"

using physics_test::kGround;
using physics_test::Objects;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

constexpr float kStep = 0.02f;

// Along +Z from the origin: a trigger at 2, a box on layer 8 at 5, a body's box on layer 2
// ("Ignore Raycast") at 8 and a box on layer 9 at 11.
const std::string kRow = Objects(
    R"({"name": "Trigger", "position": [0, 0, 2], "components": [{"type": "BoxCollider", "isTrigger": true}]})",
    R"({"name": "Near", "layer": 8, "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]})",
    R"({"name": "Hidden", "layer": 2, "position": [0, 0, 8], "components": [{"type": "Rigidbody", "isKinematic": true},
                                                                           {"type": "BoxCollider"}]})",
    R"({"name": "Far", "layer": 9, "position": [0, 0, 11], "components": [{"type": "BoxCollider"}]})");

// Keeps the order of the hits, which lets a test check nearest-first with ElementsAre.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->gameObject().name);
    return out;
}

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->gameObject().name);
    return out;
}

}  // namespace

class PhysicsTest : public SceneFixture {
protected:
    // Runs after a failed test as well, so layers ignored by one test cannot change what collides
    // in the next.
    void TearDown() override {
        Physics::ResetLayerCollisions();
        SceneFixture::TearDown();
    }
};

TEST_F(PhysicsTest, raycastsHonourDistanceLayerMaskAndTriggers) {
    LoadText(kRow);
    RunFrames(1, kStep);
    struct Case {
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* hit;
    };
    // Near's front face is at 5 - 0.5 = 4.5, hence a miss at 4.4 and a hit at 4.6. With layer 8
    // masked out of the default layers the ray goes on to Far, because those layers also leave out
    // layer 2; the plain mask ~(1 << 8) keeps layer 2 and stops at Hidden. An empty name stands
    // for no hit, as on layer 5, where the row has nothing.
    const Case cases[] = {
        {Physics::Infinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Near"},
        {Physics::Infinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, "Trigger"},
        {4.4f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, ""},
        {4.6f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Near"},
        {Physics::Infinity, Physics::DefaultRaycastLayers & ~(1 << 8), QueryTriggerInteraction::Ignore, "Far"},
        {Physics::Infinity, ~(1 << 8), QueryTriggerInteraction::Ignore, "Hidden"},
        {Physics::Infinity, 1 << 5, QueryTriggerInteraction::Collide, ""},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(found ? hit.collider->gameObject().name : "", c.hit) << c.maxDistance << " " << c.mask;
        // The overload that returns no hit details must agree with the one that does.
        EXPECT_EQ(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), c.maxDistance, c.mask, c.triggers), found);
    }
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back as 4.5 in world units, not 2.25.
    // The offset origin shows that the hit point keeps the ray's x and y.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0.2f, 0.1f, 0), Vector3(0, 0, 2)), hit, 100, ~0));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - Vector3(0.2f, 0.1f, 4.5f)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal - Vector3(0, 0, -1)), 0, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), &scene().Find("Near")->transform());
}

TEST_F(PhysicsTest, raycastAllReturnsEveryColliderOnceNearestFirst) {
    LoadText(kRow);
    RunFrames(1, kStep);
    const auto hits =
        Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), 100, Physics::AllLayers, QueryTriggerInteraction::Collide);
    EXPECT_THAT(Names(hits), ElementsAre("Trigger", "Near", "Hidden", "Far"));
    EXPECT_EQ(hits[2].rigidbody(), scene().Find("Hidden")->GetComponent<Rigidbody>());
    // Hidden's face at 7.5 is within 9 but its layer is not in the default mask, Far's face at
    // 10.5 is out of reach, and the trigger is skipped by default.
    EXPECT_THAT(Names(Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), 9)), ElementsAre("Near"));
}

TEST_F(PhysicsTest, aRayStartingInsideAColliderDoesNotSeeIt) {
    LoadText(kRow);
    RunFrames(1, kStep);
    RaycastHit hit;
    // The ray starts at Near's centre, so the first face it can report is Hidden's at 7.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 5), Vector3(0, 0, 1), hit, 100, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject().name, "Hidden");
}

TEST_F(PhysicsTest, sphereCastsAndOverlapsFindWhatTheSphereTouches) {
    LoadText(kRow);
    RunFrames(1, kStep);
    RaycastHit hit;
    // The distance is how far the centre travels: it stops at 4, where the front of the 0.5 sphere
    // meets the face at 4.5.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    EXPECT_NEAR(hit.distance, 4, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
    // The sphere's nearest side is at x = 1.1 - 0.5 = 0.6, which clears the boxes' sides at 0.5.
    EXPECT_FALSE(Physics::SphereCast(Vector3(1.1f, 0, 0), 0.5f, Vector3(0, 0, 1), hit)) << "passes beside the boxes";

    // The sphere spans z 2.4 to 4.6, so it reaches 0.1 into both the trigger, which ends at 2.5,
    // and Near, which begins at 4.5. Only the trigger setting decides whether one or both are
    // returned.
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(0, 0, 3.5f), 1.1f)), UnorderedElementsAre("Near"));
    EXPECT_THAT(
        Names(Physics::OverlapSphere(Vector3(0, 0, 3.5f), 1.1f, Physics::AllLayers, QueryTriggerInteraction::Collide)),
        UnorderedElementsAre("Trigger", "Near"));
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(0, 0, 9.5f), 1.1f, Physics::AllLayers)),
                UnorderedElementsAre("Hidden", "Far"));
    // From z = 4 the face is 0.5 away: a radius of 0.6 touches it and 0.4 does not. Layer 9 holds
    // only Far, so the last check finds nothing.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, 0, 4), 0.6f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0, 4), 0.4f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0, 4), 0.6f, 1 << 9));
}

TEST_F(PhysicsTest, theLayerMatrixDecidesWhatTouches) {
    const std::string ground = R"({"name": "Ground", "layer": 9, "position": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "size": [40, 1, 40]}, {"type": "ContactRecorder"}]})";
    const std::string zone = R"({"name": "Zone", "layer": 10, "position": [3, 0, 0],
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 4, 1]}, {"type": "ContactRecorder"}]})";
    const std::string boxes =
        R"({"name": "A", "layer": 8, "position": [0, 1, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
        {"name": "B", "layer": 11, "position": [3, 1, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})";
    // Set before the scene is loaded, so the rules already hold when the bodies make first
    // contact. A rule works in both directions, which is why it is read back as (9, 8).
    Physics::IgnoreLayerCollision(8, 9);
    Physics::IgnoreLayerCollision(10, 11);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(Physics::GetLayerCollisionMask(8), ~(1 << 9));
    LoadText(Objects(ground, zone, boxes));
    RunSeconds(1);
    EXPECT_LT(scene().Find("A")->transform().position().y, -1) << "layer 8 falls through layer 9";
    EXPECT_NEAR(scene().Find("B")->transform().position().y, 0.5f, 0.02f);
    // B comes to rest inside the zone, which spans x 2.5 to 3.5 and y -2 to 2, so an empty list is
    // due to the matrix and not to a miss.
    EXPECT_TRUE(scene().Find("Zone")->GetComponent<ContactRecorder>()->calls.empty()) << "no trigger calls either";
    EXPECT_THAT(scene().Find("Ground")->GetComponent<ContactRecorder>()->With("enter"), ElementsAre("enter B"));
    // Changing the matrix while bodies rest re-filters the pairs at once.
    Physics::IgnoreLayerCollision(9, 11);
    RunSeconds(0.5f);
    EXPECT_LT(scene().Find("B")->transform().position().y, 0);
}

TEST_F(PhysicsTest, twoCollidersToldToIgnoreEachOtherPassThrough) {
    // The body has no collider of its own and stands on those of its children: Feet covers local y
    // -0.5 to 0 and Head 0 to 0.5. It therefore rests at 0.5 on its feet, and at 0 once the ground
    // ignores them and Head's underside carries it.
    LoadText(Objects(kGround, R"({"name": "Ghost", "position": [0, 1, 0], "components": [{"type": "Rigidbody"}],
        "children": [{"name": "Feet", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "size": [1, 0.5, 1]}]},
                     {"name": "Head", "position": [0, 0.25, 0], "components": [{"type": "BoxCollider", "size": [1, 0.5, 1]}]}]})"));
    Collider* ground = scene().Find("Ground")->GetComponent<Collider>();
    Collider* feet = scene().Find("Feet")->GetComponent<Collider>();
    RunSeconds(1);
    EXPECT_NEAR(scene().Find("Ghost")->transform().position().y, 0.5f, 0.02f);
    Physics::IgnoreCollision(*ground, *feet);
    // The pair is given in the opposite order here, as the ignore rule belongs to both colliders
    // alike.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*feet, *ground));
    RunSeconds(1);
    EXPECT_NEAR(scene().Find("Ghost")->transform().position().y, 0, 0.02f) << "now the head rests on the ground";
    Physics::IgnoreCollision(*ground, *feet, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*feet, *ground));
}
