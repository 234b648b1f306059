// The sun's shadow cascades hold still while the camera turns: their texel grid stays put in the
// world (the shadow edges would otherwise crawl along the ground).
#include <cmath>

#include "RenderFixture.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShadowMap.h"

namespace {
const char* kScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [3.3, 1.7, -7.1], "components": [{"type": "Camera",
    "farClipPlane": 300}]},
  {"name": "Sun", "rotation": [40, -30, 0], "components": [{"type": "Light", "lightType": 1, "shadows": 2}]}]})";
}  // namespace

class ShadowCascades : public RenderFixture {};

TEST_F(ShadowCascades, keepTheirTexelGridWhileTheCameraTurns) {
    LoadText(kScene);
    Frame();
    Object& cam = *scene().Find("Cam");
    const Light& sun = *scene().Find("Sun")->GetComponent<Light>();
    ShadowMap shadows;
    RenderStats stats;
    constexpr int kTexels = 1024;
    const Vector4 fixedPoint(10, 0, 25, 1);
    float texel[2] = {0, 0};
    Vector2 first[2];
    for (int step = 0; step < 40; ++step) {
        // Turns in odd steps, with a little pitch, as a player looks around.
        cam.transform().setRotation(math::Euler(5.0f + step * 0.37f, step * 9.1f, 0));
        ASSERT_TRUE(shadows.Render(RenderWorld::Of(*cam.GetComponent<Camera>()), *cam.GetComponent<Camera>(), sun, 80,
                                   kTexels, 2, true, Vector2(0), 0, stats));
        for (int c = 0; c < 2; ++c) {
            // Texture coordinates of a fixed world point, in texels of the two-cascade texture.
            const Vector4 t = shadows.shadowMatrix(c) * fixedPoint;
            const Vector2 at(t.x * 2 * kTexels, t.y * kTexels);
            if (step == 0) {
                texel[c] = shadows.texelSize(c);
                first[c] = at;
                continue;
            }
            EXPECT_EQ(shadows.texelSize(c), texel[c]) << "cascade " << c << ", step " << step;
            const Vector2 moved = at - first[c];
            EXPECT_NEAR(moved.x, std::round(moved.x), 2e-3) << "cascade " << c << ", step " << step;
            EXPECT_NEAR(moved.y, std::round(moved.y), 2e-3) << "cascade " << c << ", step " << step;
        }
    }
}
