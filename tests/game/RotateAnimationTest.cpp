#include "engine/core/Transform.h"
#include "game/RotateAnimation.h"
#include "support/SceneFixture.h"

class RotateAnimationScene : public SceneFixture {};

// Read back from the rotation, a pitch stops at 90 degrees; the animation keeps its own angle.
TEST_F(RotateAnimationScene, spinsAboutEachAxisPastNinetyDegrees) {
    for (RotateAnimation::Mode mode : {RotateAnimation::X, RotateAnimation::Y, RotateAnimation::Z}) {
        LoadText(R"({"objects": [{"name": "Spinner"}]})");
        Object* o = scene().Find("Spinner");
        auto& spin = o->AddComponent<RotateAnimation>();
        spin.mode = mode;
        spin.speed = 90;
        RunSeconds(1.5f);  // 135 degrees
        Vector3 angles(0);
        angles[mode] = 135;
        const Quaternion expected = math::Euler(angles);
        EXPECT_LT(math::Angle(o->transform().localRotation(), expected), 1.0f) << "axis " << mode;
    }
}
