/*
 * Tows a trailer behind a kinematic car through a quarter turn and prints both poses for reading
 * by eye; it has no expectations on the motion.
 */
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TestScenes.h"
#include "support/SceneFixture.h"
using physics_test::Objects;
using physics_test::kGround;
class Scratch : public SceneFixture {};
TEST_F(Scratch, trailer) {
    // The anchor lies at (0, 0.6, -4.5) + (0, 0.4, 2.5) = (0, 1, -2), the middle of the car's rear
    // face.
    LoadText(Objects(kGround, R"({"name": "Car", "position": [0, 1, 0], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [2, 1, 4]}]})",
      R"({"name": "Trailer", "position": [0, 0.6, -4.5], "components": [{"type": "Rigidbody", "mass": 300}, {"type": "BoxCollider", "size": [2, 1, 3]},
        {"type": "CharacterJoint", "anchor": [0, 0.4, 2.5], "axis": [1, 0, 0], "swingAxis": [0, 1, 0],
         "lowTwistLimit": {"limit": -177}, "highTwistLimit": {"limit": 177}, "swing1Limit": {"limit": 177}, "swing2Limit": {"limit": 30}, "connectedBody": "Car"}]})"));
    RunFrames(1, 0.02f);
    auto& car = *scene().Find("Car")->GetComponent<Rigidbody>();
    Transform& tr = scene().Find("Trailer")->transform();
    for (int i = 1; i <= 200; ++i) {
      // The heading grows by 0.9 degrees a step up to 90 at step 100, then stays, so the second
      // half drives straight along +X at 0.1 a step.
      float a = std::min(i, 100) * 0.9f;
      Vector3 fwd = math::AngleAxis(a, math::kUp) * Vector3(0,0,1);
      car.MovePosition(car.position() + fwd * 0.1f);
      car.MoveRotation(math::AngleAxis(a, math::kUp));
      RunFrames(1, 0.02f);
      if (i % 20 == 0) printf("i %d car %f %f yaw %f | trailer %f %f %f euler %f %f %f\n", i, car.position().x, car.position().z, a, tr.position().x, tr.position().y, tr.position().z, tr.eulerAngles().x, tr.eulerAngles().y, tr.eulerAngles().z);
    }
}
