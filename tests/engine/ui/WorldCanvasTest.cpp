/*
 * Checks a canvas that is drawn into a texture and shown on a quad in the 3D scene. One test
 * compares the quad's texture with the canvas's own; the other goes from canvas pixels to window
 * pixels with OnScreen, then has ScreenToCanvasPoint and simulated clicks find the way back. The
 * quad is turned and stands to one side of the camera, so a plain scaling of window coordinates
 * would not pass.
 */
#include "UiFixture.h"
#include "UiProbe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace {
// A 640 × 480 canvas on a monitor quad turned 20 degrees, seen by the main camera; a button in
// its upper-left quarter.
const std::string kMonitor = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -2], "components": [{"type": "Camera"}]},
  {"name": "Screen", "position": [0.2, 1, 0], "rotation": [0, 20, 0], "scale": [1.6, 1.2, 1],
   "components": [{"type": "MeshRenderer", "mesh": "quad", "materials": [{"shader": "Unlit"}]}]},
  {"name": "Desktop", "components": [{"type": "Canvas", "renderMode": 1, "targetRenderer": "Screen"},
     {"type": "RectTransform", "sizeDelta": [640, 480]}],
   "children": [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [100, 80],
       "anchoredPosition": [-160, 120]}, {"type": "Image"}, {"type": "Button", "onClick": [
         {"target": "Probe", "component": "UiProbe", "method": "Poke"}]}]}]},
  {"name": "Probe", "components": [{"type": "UiProbe"}]}]})";
}  // namespace

class WorldCanvas : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // LoadText rather than LoadUi, because this scene brings its own canvas and camera.
        LoadText(kMonitor);
        RunFrames(1);
    }
    /// Where a canvas pixel of the monitor shows in the window.
    Vector2 OnScreen(Vector2 canvasPixel) {
        const Transform& quad = Get("Screen").transform();
        // A canvas pixel becomes a point on the unit quad, whose local x and y run from -0.5 to
        // 0.5: (160, 360) turns into (-0.25, 0.25).
        const Vector3 world = quad.TransformPoint({canvasPixel.x / 640 - 0.5f, canvasPixel.y / 480 - 0.5f, 0});
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(WorldCanvas, itsPictureBecomesTheQuadsTexture) {
    auto* canvas = Get("Desktop").GetComponent<Canvas>();
    const auto shown = Get("Screen").GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture;
    ASSERT_TRUE(shown);
    // Compares pointers: the material has to show the very texture the canvas owns, not a copy of
    // the same size.
    EXPECT_EQ(shown.get(), canvas->texture().get());
    EXPECT_EQ(shown->width(), 640);
    EXPECT_EQ(shown->height(), 480);
}

TEST_F(WorldCanvas, theMouseWorksTheCanvasWhereItMeetsTheQuad) {
    auto* canvas = Get("Desktop").GetComponent<Canvas>();
    Vector2 p;
    ASSERT_TRUE(canvas->ScreenToCanvasPoint(OnScreen({100, 400}), p));
    EXPECT_NEAR(p.x, 100, 0.5);
    EXPECT_NEAR(p.y, 400, 0.5);
    EXPECT_FALSE(canvas->ScreenToCanvasPoint({5, 5}, p)) << "the window's corner is beside the monitor";

    // Icon is centred at (320 - 160, 240 + 120) = (160, 360) and covers x 110 to 210, so the
    // middle misses it.
    Click(OnScreen({320, 240}));
    EXPECT_TRUE(Get("Probe").GetComponent<UiProbe>()->calls.empty()) << "the middle of the desktop is empty";
    MoveTo(OnScreen({160, 360}));
    EXPECT_TRUE(UiSystem::IsPointerOverUI()) << "the icon on the monitor counts as UI";
    Click(OnScreen({160, 360}));
    EXPECT_EQ(Get("Probe").GetComponent<UiProbe>()->calls.size(), 1u);
}
