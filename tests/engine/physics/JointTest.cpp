/*
 * Holds bodies with fixed, hinge and character joints, steps the simulation and checks what each
 * joint allows, resists or reports. A joint with no connected body is tied to the world, which is
 * why most scenes need a single object. Where a joint gives its own reading, such as force or
 * angle, the tests also look at the object's transform, so a wrong reading and a wrong motion both
 * show.
 */
#include "engine/data/Instantiate.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TestScenes.h"
#include "support/SceneFixture.h"

using physics_test::Objects;

namespace {
constexpr float kStep = 0.02f;
}  // namespace

class JointTest : public SceneFixture {};

TEST_F(JointTest, aFixedJointHoldsBelowItsLimitsAndBreaksAboveThem) {
    // A 10 kg box hangs from the world: the joint carries about 98 N, and 98 N·m when its
    // anchor is 1 m to the side.
    struct Case {
        const char* fields;
        float limit;  // the limit that must give way, or 0 when the joint holds
    };
    // The load is 10 × 9.81 = 98.1 N, and at an anchor 1 m to the side also 98.1 N·m. A limit of
    // 150 is therefore above it and one of 50 below it. The last case sets no limit and must hold
    // under both loads.
    const Case cases[] = {
        {R"("breakForce": 150)", 0},
        {R"("breakForce": 50)", 50},
        {R"("anchor": [1, 0, 0], "breakTorque": 150)", 0},
        {R"("anchor": [1, 0, 0], "breakTorque": 50)", 50},
        {R"("anchor": [1, 0, 0])", 0},
    };
    for (const Case& c : cases) {
        LoadText(Objects(std::string(R"({"name": "Box", "position": [0, 5, 0], "components": [
            {"type": "Rigidbody", "mass": 10}, {"type": "BoxCollider"}, {"type": "ContactRecorder"},
            {"type": "FixedJoint", )") +
                         c.fields + "}]}"));
        RunSeconds(1);
        Object* box = scene().Find("Box");
        auto& recorder = *box->GetComponent<ContactRecorder>();
        if (c.limit > 0) {
            EXPECT_EQ(recorder.With("break").size(), 1u) << c.fields;
            EXPECT_GT(recorder.lastBreakForce, c.limit) << c.fields << ": the force or torque that broke it";
            // The reported value has to be near the real load of 98, not just anything above the
            // limit.
            EXPECT_LT(recorder.lastBreakForce, 110) << c.fields;
            EXPECT_EQ(box->GetComponent<FixedJoint>(), nullptr) << c.fields << ": the broken joint is gone";
            // Free fall covers about 4.9 m in the second, so a joint that gave way at once leaves
            // the box near 0.1.
            EXPECT_LT(box->transform().position().y, 1) << c.fields << ": and the box fell";
        } else {
            EXPECT_TRUE(recorder.With("break").empty()) << c.fields;
            EXPECT_NEAR(box->transform().position().y, 5, 0.01f) << c.fields;
            // Moving the anchor sideways adds torque but leaves the force at the box's weight.
            EXPECT_NEAR(glm::length(box->GetComponent<FixedJoint>()->currentForce()), 98.1f, 1) << c.fields;
        }
    }
}

TEST_F(JointTest, aFixedJointAddedByCodeTiesTwoBodiesInTheirPose) {
    LoadText(Objects(
        R"({"name": "Bike", "position": [0, 5, 0], "components": [{"type": "Rigidbody", "mass": 100}, {"type": "BoxCollider"}]})",
        R"({"name": "Item", "position": [2, 5, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]})"));
    Object* item = scene().Find("Item");
    auto& joint = item->AddComponent<FixedJoint>();
    // The body is named before a step has run, so the joint ties the two in the pose they were
    // loaded in, 2 m apart.
    joint.connectedBody = scene().Find("Bike")->GetComponent<Rigidbody>();
    RunSeconds(0.5f);
    const Vector3 offset = item->transform().position() - scene().Find("Bike")->transform().position();
    // Half a second of free fall is about 1.2 m, from 5 to about 3.8.
    EXPECT_LT(item->transform().position().y, 4) << "they fall";
    EXPECT_NEAR(glm::length(offset - Vector3(2, 0, 0)), 0, 0.02f) << "together";
    EXPECT_NEAR(joint.connectedAnchor.x, 2, 1e-3f) << "the anchor as the bike sees it";
}

TEST_F(JointTest, aCopiedJointIsUnbreakableAndHoldsLikeTheOriginal) {
    // No break force is given, so the original can't be broken, and the copy has to keep that
    // infinite value.
    LoadText(Objects(R"({"name": "Lamp", "position": [0, 5, 0], "components": [{"type": "Rigidbody"},
        {"type": "SphereCollider"}, {"type": "FixedJoint"}]})"));
    Object& copy = Instantiate(*scene().Find("Lamp"), Vector3(3, 5, 0), Quaternion(1, 0, 0, 0));
    RunSeconds(0.5f);
    EXPECT_TRUE(std::isinf(copy.GetComponent<FixedJoint>()->breakForce));
    // Without a working joint the copy would have dropped about 1.2 m by now.
    EXPECT_NEAR(copy.transform().position().y, 5, 0.01f);
}

TEST_F(JointTest, aHingeTurnsOnlyAboutItsAxisDrivenByItsMotorUpToItsLimits) {
    LoadText(Objects(R"({"name": "Door", "components": [{"type": "Rigidbody", "useGravity": false, "angularDrag": 0},
        {"type": "BoxCollider", "size": [1, 2, 0.1]},
        {"type": "HingeJoint", "anchor": [-0.5, 0, 0], "axis": [0, 1, 0], "useMotor": true,
         "motor": {"targetVelocity": 90, "force": 100}}]})"));
    // 90 degrees per second for half a second gives 45 degrees; the tolerance of 5 leaves room for
    // the motor to get up to speed.
    RunSeconds(0.5f);
    auto& hinge = *scene().Find("Door")->GetComponent<HingeJoint>();
    Transform& door = scene().Find("Door")->transform();
    EXPECT_NEAR(hinge.velocity(), 90, 3);
    EXPECT_NEAR(hinge.angle(), 45, 5);
    EXPECT_NEAR(math::Angle(door.rotation(), math::AngleAxis(45, math::kUp)), 0, 5)
        << "turning the positive way about the axis";
    EXPECT_NEAR(door.up().y, 1, 1e-3f) << "it only turned about the hinge";
    // The door starts unrotated at the origin, so its anchor has the same coordinates in the
    // door's space and in the world, and must stay there as it turns.
    EXPECT_NEAR(glm::length(door.TransformPoint(Vector3(-0.5f, 0, 0)) - Vector3(-0.5f, 0, 0)), 0, 0.01f)
        << "about its anchor";
    // Limits switched on in mid-turn must take effect as well. Without them, another 1.5 s would
    // carry the door from 45 to 180 degrees.
    hinge.useLimits = true;
    hinge.limits.min = -60;
    hinge.limits.max = 60;
    RunSeconds(1.5f);
    EXPECT_NEAR(hinge.angle(), 60, 3);
    EXPECT_NEAR(math::Angle(door.rotation(), math::AngleAxis(60, math::kUp)), 0, 3);
}

TEST_F(JointTest, aCharacterJointKeepsItsSwingWithinTheLimit) {
    // The capsule's centre is 1 m below its anchor, which puts the anchor at the world origin.
    LoadText(Objects(R"({"name": "Limb", "position": [0, -1, 0], "components": [{"type": "Rigidbody"},
        {"type": "CapsuleCollider", "radius": 0.1, "height": 2},
        {"type": "CharacterJoint", "anchor": [0, 1, 0], "axis": [0, 1, 0], "swingAxis": [1, 0, 0],
         "swing1Limit": {"limit": 20}, "swing2Limit": {"limit": 20}}]})"));
    RunFrames(1, kStep);
    auto& limb = *scene().Find("Limb")->GetComponent<Rigidbody>();
    // Bullet lets a limit be overshot by what one step moves past it, so the push is moderate.
    limb.AddForceAtPosition(Vector3(0, 0, 3), limb.position() + Vector3(0, -1, 0), ForceMode::Impulse);
    // The limb swings back, so its final angle would say little; the largest tilt over 100 steps,
    // or 2 s, is what counts.
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        RunFrames(1, kStep);
        widest = std::max(widest, math::Angle(limb.transform().up(), math::kUp));
    }
    // The lower bound matters too: a push too weak to get near 20 degrees would pass the upper one
    // without testing the limit.
    EXPECT_GT(widest, 18) << "it swung";
    EXPECT_LT(widest, 24) << "but not past the limit";
    // The anchor belongs at the origin, so the length of its world position is how far it has
    // slipped.
    EXPECT_NEAR(glm::length(limb.transform().TransformPoint(Vector3(0, 1, 0))), 0, 0.05f) << "hanging from its anchor";
}
