/*
 * Runs a mirror for one frame and checks the camera it adds beneath itself: its position, its
 * direction and its near plane. The glass stands at the origin in the plane z = 0, so only the
 * viewer's z changes sign.
 */
#include "engine/render/Camera.h"
#include "support/SceneFixture.h"
#include "world/PlanarMirror.h"

class Mirrors : public SceneFixture {};

TEST_F(Mirrors, theReflectionCameraSitsAtTheViewersMirrorImageAndClipsAtTheGlass) {
    LoadText(R"({"objects": [
        {"name": "Eye", "tag": "MainCamera", "position": [1, 1.5, -3], "components": [{"type": "Camera"}]},
        {"name": "Mirror", "rotation": [0, 180, 0], "components": [{"type": "PlanarMirror", "glass": "Glass"}],
         "children": [{"name": "Glass", "components": [{"type": "MeshRenderer", "mesh": "quad"}]}]}]})");
    RunFrames(1);
    Object* eye = scene().Find("Mirror/Mirror reflection");
    ASSERT_NE(eye, nullptr);
    const Vector3 p = eye->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 1.5, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4) << "mirrored through the glass's plane z = 0";
    const Vector3 f = eye->transform().forward();
    EXPECT_GT(glm::dot(f, math::Normalized(-p)), 0.999f) << "looking back at the glass";
    // The distance to the glass's centre is sqrt(1 + 2.25 + 9) = 3.5, so the near plane is
    // expected at 3.4.
    EXPECT_NEAR(eye->GetComponent<Camera>()->nearClipPlane, glm::length(p) - 0.1f, 1e-3);
}
