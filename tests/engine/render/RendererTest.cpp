// Drawing tests: rendered through a real GL context (SDL's offscreen driver in CI).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/data/AssetPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace {
// A camera at the origin looking along +Z onto a black background, plus `objects`.
std::string SceneWith(const std::string& objects, const std::string& camera = "") {
    return R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "clearFlags": 2,
        "backgroundColor": "#000000", "farClipPlane": 100)" +
           camera + R"(}]})" + (objects.empty() ? "" : ",") + objects + "]}";
}

std::string Box(const std::string& position, const std::string& material, const std::string& extra = "") {
    return R"({"name": "Box", "position": )" + position + R"(, )" + extra + R"("components": [{"type": "MeshRenderer",
      "mesh": "box", "materials": [)" +
           material + "]}]}";
}

const std::string kRedUnlit = R"({"shader": "Unlit", "color": "#FF0000"})";
const std::string kNoAmbient =
    R"({"name": "Env", "components": [{"type": "RenderSettings", "ambientLight": "#000000"}]})";
}  // namespace

class Rendering : public RenderFixture {};

TEST_F(Rendering, aCubeAheadOnZLandsInTheCentreAndOneBehindIsNotDrawn) {
    struct Case {
        const char* position;
        Rgb centre;
    };
    for (Case c : {Case{"[0, 0, 3]", {255, 0, 0}}, Case{"[0, 0, -3]", {0, 0, 0}}, Case{"[0, 0, 150]", {0, 0, 0}}}) {
        LoadText(SceneWith(Box(c.position, kRedUnlit)));
        auto picture = Frame();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), kSize);
        const Rgb centre = Rgb::Of(picture->GetPixel(kSize / 2, kSize / 2));
        EXPECT_EQ(centre.r, c.centre.r) << c.position;
        EXPECT_EQ(centre.g, c.centre.g) << c.position;
        EXPECT_EQ(Rgb::Of(picture->GetPixel(0, 0)).r, 0) << "a 1 m cube at 3 m leaves the corners clear";
    }
}

TEST_F(Rendering, cubeRightOfTheViewAxisAppearsOnTheRightAndAboveAppearsHigh) {
    LoadText(SceneWith(Box("[1.2, 0.8, 5]", kRedUnlit, R"("scale": [0.5, 0.5, 0.5],)")));
    auto picture = Frame();
    const Vector3 expected = Camera::main()->WorldToScreenPoint({1.2f, 0.8f, 5});
    EXPECT_GT(expected.x, kSize / 2);
    EXPECT_EQ(Rgb::Of(picture->GetPixel(static_cast<int>(expected.x), static_cast<int>(expected.y))).r, 255);
    EXPECT_EQ(Rgb::Of(picture->GetPixel(kSize - 1 - static_cast<int>(expected.x), static_cast<int>(expected.y))).r, 0);
}

TEST_F(Rendering, fogBlendsTowardTheFogColourWithDistance) {
    const std::string fog = R"({"name": "Env", "components": [{"type": "RenderSettings", "fog": true, "fogMode": 1,
        "fogColor": "#0000FF", "fogStartDistance": 0, "fogEndDistance": 20}]})";
    LoadText(SceneWith(Box("[0, 0, 5]", kRedUnlit) + "," + fog));
    const Rgb near = Rgb::Of(CentrePixel());
    LoadText(SceneWith(Box("[0, 0, 15]", kRedUnlit, R"("scale": [3, 3, 1],)") + "," + fog));
    const Rgb far = Rgb::Of(CentrePixel());
    // The front faces are 4.5 m and 14.5 m away: 77 % and 27 % of the object's own colour remain.
    EXPECT_NEAR(near.r, 255 * 0.775, 4);
    EXPECT_NEAR(near.b, 255 * 0.225, 4);
    EXPECT_NEAR(far.r, 255 * 0.275, 4);
    EXPECT_NEAR(far.b, 255 * 0.725, 4);
}

TEST_F(Rendering, sunIntensityAndColourTemperatureChangeALitSurface) {
    auto lit = [&](const std::string& light) {
        const std::string sun =
            R"({"name": "Sun", "rotation": [0, 0, 0], "components": [{"type": "Light", "lightType": 1, )" + light +
            "}]}";
        LoadText(
            SceneWith(Box("[0, 0, 3]", R"({"color": "#FFFFFF", "smoothness": 0})") + "," + sun + "," + kNoAmbient));
        return Rgb::Of(CentrePixel());
    };
    const Rgb full = lit(R"("intensity": 1)"), dim = lit(R"("intensity": 0.25)");
    EXPECT_GT(full.g, 240);
    EXPECT_NEAR(dim.g, full.g * 0.25, 6);
    const Rgb warm = lit(R"("colorTemperature": 2500)"), cold = lit(R"("colorTemperature": 12000)");
    EXPECT_GT(warm.r, warm.b + 60);
    EXPECT_GT(cold.b, cold.r + 30);
    const Rgb off = lit(R"("intensity": 1, "color": "#000000")");
    EXPECT_LT(off.g, 5) << "no ambient and a black sun leave the surface dark";
}

TEST_F(Rendering, pointAndSpotLightsReachOnlyWithinRangeAndCone) {
    struct Case {
        const char* light;
        const char* rotation;
        bool lit;
    };
    for (Case c : {Case{R"("lightType": 2, "range": 10)", "[0, 0, 0]", true},
                   Case{R"("lightType": 2, "range": 1)", "[0, 0, 0]", false},
                   Case{R"("lightType": 0, "range": 10, "spotAngle": 40)", "[0, 0, 0]", true},
                   Case{R"("lightType": 0, "range": 10, "spotAngle": 40)", "[0, 180, 0]", false}}) {
        const std::string lamp = std::string(R"({"name": "Lamp", "position": [0, 0, 1], "rotation": )") + c.rotation +
                                 R"(, "components": [{"type": "Light", )" + c.light + "}]}";
        LoadText(
            SceneWith(Box("[0, 0, 3]", R"({"color": "#FFFFFF", "smoothness": 0})") + "," + lamp + "," + kNoAmbient));
        const int g = Rgb::Of(CentrePixel()).g;
        if (c.lit)
            EXPECT_GT(g, 100) << c.light << " turned " << c.rotation;
        else
            EXPECT_LT(g, 3) << c.light << " turned " << c.rotation;
    }
}

TEST_F(Rendering, orthographicCameraPlacesObjectsWhereWorldToScreenPointSays) {
    LoadText(R"({"objects": [
      {"name": "Map", "tag": "MainCamera", "position": [0, 50, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera",
        "orthographic": true, "orthographicSize": 10, "clearFlags": 2, "backgroundColor": "#000000"}]},
      )" + Box("[6, 0, -4]", kRedUnlit) +
             "]}");
    auto picture = Frame();
    const Vector3 at = Camera::main()->WorldToScreenPoint({6, 0, -4});
    // 10 m of half-height over 32 pixels: 6 m right and 4 m down (towards -Z, the bottom of the view).
    EXPECT_NEAR(at.x, 32 + 6 * 3.2f, 0.01f);
    EXPECT_NEAR(at.y, 32 - 4 * 3.2f, 0.01f);
    EXPECT_EQ(Rgb::Of(picture->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y))).r, 255);
    EXPECT_EQ(Rgb::Of(picture->GetPixel(32, 32)).r, 0);
}

TEST_F(Rendering, sunShadowDarkensTheGroundBelowACasterNearAndFar) {
    // 10 m up the ground lies in the sharp near cascade, 45 m up in the wide far one.
    struct Case {
        int height;
        float roof;
    };
    for (Case c : {Case{10, 0.2f}, Case{45, 0.8f}}) {
        const std::string json = R"({"objects": [
          {"name": "Cam", "tag": "MainCamera", "position": [0, )" +
                                 std::to_string(c.height) + R"(, 0], "rotation": [90, 0, 0],
           "components": [{"type": "Camera", "clearFlags": 2, "backgroundColor": "#000000"}]},
          {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "lightType": 1, "shadows": 1}]},
          {"name": "Ground", "scale": [10, 1, 10], "components": [{"type": "MeshRenderer", "mesh": "plane",
            "materials": [{"smoothness": 0}]}]},
          {"name": "Roof", "position": [0, 4, 0], "rotation": [180, 0, 0], "scale": [)" +
                                 std::to_string(c.roof) + ", 1, " + std::to_string(c.roof) + R"(],
           "components": [{"type": "MeshRenderer", "mesh": "plane", "materials": [{"shader": "Unlit", "color": "#00FF00"}]}]},
          )" + kNoAmbient + "]}";
        LoadText(json);
        auto picture = Frame();
        // The roof faces down, so the camera above sees only its back (culled), but it casts a shadow.
        const Rgb under = Rgb::Of(picture->GetPixel(kSize / 2, kSize / 2));
        const Rgb open = Rgb::Of(picture->GetPixel(kSize / 2, kSize / 8));
        EXPECT_GT(open.r, 200) << c.height;
        EXPECT_LT(under.r, 30) << c.height;
    }
}

TEST_F(Rendering, cameraIntoARenderTargetReadsBackItsSizeAndPicture) {
    LoadText(SceneWith(Box("[0, 0, 3]", kRedUnlit),
                       R"(, "backgroundColor": "#00FF00", "targetTexture": {"width": 40, "height": 24})"));
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam && cam->targetTexture);
    const Rgb screen = Rgb::Of(CentrePixel());
    EXPECT_EQ(screen.r, 0) << "a camera with a target does not draw on the screen";
    Texture copy(2, 2, TextureFormat::RGB24, false);
    cam->Render();
    ASSERT_TRUE(copy.ReadPixels(*cam->targetTexture));
    EXPECT_EQ(copy.width(), 40);
    EXPECT_EQ(copy.height(), 24);
    EXPECT_EQ(Rgb::Of(copy.GetPixel(20, 12)).r, 255);
    EXPECT_EQ(Rgb::Of(copy.GetPixel(0, 0)).g, 255);
}

TEST_F(Rendering, materialShowingARenderTargetDrawsWhatItsCameraSaw) {
    // A second camera films a red cube into a target; a quad in front of the main camera shows it.
    const std::string json = R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "clearFlags": 2, "backgroundColor": "#000000", "depth": 1}]},
      {"name": "Filmer", "position": [100, 0, 0], "components": [{"type": "Camera", "clearFlags": 2,
        "backgroundColor": "#0000FF", "targetTexture": {"width": 32, "height": 32}}]},
      {"name": "Subject", "position": [100, 0, 3], "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [)" +
                             kRedUnlit + R"(]}]},
      {"name": "Screen", "position": [0, 0, 2], "scale": [3, 3, 1], "components": [{"type": "MeshRenderer", "mesh": "quad",
        "materials": [{"shader": "Unlit"}]}]}]})";
    LoadText(json);
    auto& screen = *scene().Find("Screen")->GetComponent<MeshRenderer>();
    screen.material()->mainTexture = scene().Find("Filmer")->GetComponent<Camera>()->targetTexture;
    const Rgb centre = Rgb::Of(CentrePixel());
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.b, 0);
    // What the quad samples is a copy of the target: it follows every new picture.
    scene().Find("Subject")->GetComponent<MeshRenderer>()->material()->color = Color(0, 1, 0, 1);
    EXPECT_EQ(Rgb::Of(CentrePixel()).g, 255);
}

TEST_F(Rendering, screenshotRequestWritesTheNextFrameAsPng) {
    LoadText(SceneWith(Box("[0, 0, 3]", kRedUnlit)));
    const std::string path = dataDir() + "/shot.png";
    Renderer::RequestScreenshot(path);
    RunFrames(1);
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no file written";
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Texture decoded;
    ASSERT_TRUE(decoded.LoadImage(bytes));
    EXPECT_EQ(decoded.width(), kSize);
    EXPECT_EQ(decoded.height(), kSize);
    EXPECT_EQ(Rgb::Of(decoded.GetPixel(kSize / 2, kSize / 2)).r, 255);
}

TEST_F(Rendering, manyBoxesOfOneMaterialBatchIntoFewDrawCalls) {
    std::string boxes;
    for (int i = 0; i < 100; ++i)
        boxes +=
            (i ? "," : "") + Box("[" + std::to_string(i % 10 - 4.5) + ", " + std::to_string(i / 10 - 4.5) + ", 20]",
                                 R"("Shared")", R"("scale": [0.5, 0.5, 0.5],)");
    boxes += "," + Box("[0, 0, -5]", R"("Shared")");  // behind the camera
    std::filesystem::create_directories(dataDir() + "/assets/materials");
    std::ofstream(dataDir() + "/assets/materials/Shared.json") << R"({"color": "#FFAA00"})";
    AssetPaths::SetRoot(dataDir() + "/assets");
    LoadText(SceneWith(boxes));
    RunFrames(1);
    AssetPaths::SetRoot(OUTSKIRTS_ASSET_DIR);
    const RenderStats& s = Renderer::Stats();
    EXPECT_EQ(s.visibleObjects, 100);
    EXPECT_EQ(s.culledObjects, 1);
    EXPECT_LE(s.drawCalls, 2);
    EXPECT_EQ(s.triangles, 100 * 12);
    EXPECT_TRUE(scene().Find("Box")->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(Rendering, boxesOfManyPlainColoursBatchTogetherAndKeepTheirColours) {
    // Fifty boxes each with its own copy of one unlit orange, and one blue box in the middle:
    // plain opaque colours travel with the instances.
    std::string boxes;
    for (int i = 0; i < 50; ++i)
        boxes += (i ? "," : "") + Box("[" + std::to_string(i % 10 - 4.5) + ", " + std::to_string(i / 10 - 2) + ", 20]",
                                      R"({"shader": "Unlit", "color": "#FFAA00"})", R"("scale": [0.5, 0.5, 0.5],)");
    boxes += "," + Box("[0, 0, 10]", R"({"shader": "Unlit", "color": "#0000FF"})");
    LoadText(SceneWith(boxes));
    const auto picture = Frame();
    const RenderStats& s = Renderer::Stats();
    EXPECT_EQ(s.visibleObjects, 51);
    EXPECT_LE(s.drawCalls, 2) << "the sky, and all the boxes in one call";
    EXPECT_EQ(Rgb::Of(CentrePixel()).b, 255);
    int orange = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            const Rgb p = Rgb::Of(picture->GetPixel(x, y));
            orange += p.r == 255 && p.g == 170 && p.b == 0;
        }
    EXPECT_GT(orange, 50);
}

TEST_F(Rendering, terrainLayerColourCoversTheGroundBelow) {
    const std::string json = R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [50, 30, 50], "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "clearFlags": 2, "backgroundColor": "#000000"}]},
      {"name": "Ground", "components": [{"type": "Terrain", "size": [100, 10, 100], "heightmapResolution": 9,
        "layers": [{"tint": "#00FF00"}]}]}]})";
    LoadText(json);
    const Rgb centre = Rgb::Of(CentrePixel());
    EXPECT_GT(centre.g, 20);
    EXPECT_LT(centre.r, centre.g / 2);
}

TEST_F(Rendering, groundUnderfootHasFineGrainThatFadesWithDistance) {
    // A flat one-colour terrain seen from straight above: close to the camera its colour varies
    // at a fine scale (so it does not smear), far away it is the plain layer colour.
    auto spread = [&](float height) {
        LoadText(R"({"objects": [
          {"name": "Cam", "tag": "MainCamera", "position": [50, )" +
                 std::to_string(height) + R"(, 50],
           "rotation": [90, 0, 0], "components": [{"type": "Camera", "clearFlags": 2, "backgroundColor": "#000000",
           "fieldOfView": 20}]},
          {"name": "Ground", "components": [{"type": "Terrain", "size": [100, 10, 100], "heightmapResolution": 9,
            "layers": [{"tint": "#80C040"}]}]}]})");
        auto frame = Frame();
        int lo = 255, hi = 0;
        for (int x = 8; x < kSize - 8; ++x) {
            const int g = Rgb::Of(frame->GetPixel(x, kSize / 2)).g;
            lo = std::min(lo, g);
            hi = std::max(hi, g);
        }
        return hi - lo;
    };
    EXPECT_GT(spread(1.7f), 6) << "standing on it";
    EXPECT_LE(spread(60), 3) << "from far above";
}

TEST_F(Rendering, higherDepthCameraDrawsOnTopWithinItsViewportRect) {
    const std::string json = R"({"objects": [
      {"name": "Back", "components": [{"type": "Camera", "depth": 0, "clearFlags": 2, "backgroundColor": "#0000FF"}]},
      {"name": "Inset", "components": [{"type": "Camera", "depth": 5, "clearFlags": 2, "backgroundColor": "#00FF00",
        "rect": [0.5, 0.5, 0.5, 0.5]}]}]})";
    LoadText(json);
    auto picture = Frame();
    EXPECT_EQ(Rgb::Of(picture->GetPixel(kSize - 4, kSize - 4)).g, 255);
    EXPECT_EQ(Rgb::Of(picture->GetPixel(4, 4)).b, 255);
    EXPECT_EQ(Rgb::Of(picture->GetPixel(kSize - 4, 4)).b, 255);
}

TEST_F(Rendering, multisampledFramesShowTheSamePicture) {
    for (int samples : {4, 0}) {
        Renderer::SetAntiAliasing(samples);
        LoadText(SceneWith(Box("[0, 0, 3]", kRedUnlit)));
        EXPECT_EQ(Rgb::Of(CentrePixel()).r, 255) << samples << " samples";
        EXPECT_EQ(Renderer::antiAliasing(), samples);
    }
}

TEST_F(Rendering, emptyAndBrokenMeshesDrawNothingAndLeaveTheRestAlone) {
    const std::string broken = R"({"name": "Empty", "components": [{"type": "MeshRenderer",
        "mesh": {"submeshes": [[0, 1, 2]]}, "materials": [{}]}]},
      {"name": "BadIndices", "position": [0, 0, 3], "components": [{"type": "MeshRenderer",
        "mesh": {"vertices": [[0, 0, 0], [0, 1, 0], [1, 1, 0]], "submeshes": [[0, 1, 7, 2]]}, "materials": [{}]}]})";
    LoadText(SceneWith(broken + "," + Box("[0, 0, 3]", kRedUnlit)));
    EXPECT_EQ(Rgb::Of(CentrePixel()).r, 255);
}

TEST_F(Rendering, gradientSkyShowsTopHorizonAndBottomColours) {
    struct Case {
        const char* rotation;
        Rgb centre;
    };
    for (Case c : {Case{"[-90, 0, 0]", {0, 0, 255}}, Case{"[0, 0, 0]", {0, 255, 0}}, Case{"[90, 0, 0]", {255, 0, 0}}}) {
        LoadText(std::string(R"({"objects": [
          {"name": "Cam", "rotation": )") +
                 c.rotation + R"(, "components": [{"type": "Camera"}]},
          {"name": "Env", "components": [{"type": "RenderSettings", "skybox": {"shader": "Skybox/Gradient",
            "skyTopColor": "#0000FF", "skyHorizonColor": "#00FF00", "skyBottomColor": "#FF0000"}}]}]})");
        const Rgb centre = Rgb::Of(CentrePixel());
        EXPECT_NEAR(centre.r, c.centre.r, 8) << c.rotation;
        EXPECT_NEAR(centre.g, c.centre.g, 8) << c.rotation;
        EXPECT_NEAR(centre.b, c.centre.b, 8) << c.rotation;
    }
}

TEST_F(Rendering, aPaintedSkyShowsTheSunsDiscWhereTheSunIs) {
    struct Case {
        const char* rotation;
        bool sun;
    };
    for (Case c : {Case{"[0, 0, 0]", true}, Case{"[0, 180, 0]", false}}) {
        LoadText(std::string(R"({"objects": [
          {"name": "Cam", "rotation": )") +
                 c.rotation + R"(, "components": [{"type": "Camera"}]},
          {"name": "Sun", "rotation": [0, 180, 0], "components": [{"type": "Light", "lightType": 1}]},
          {"name": "Env", "components": [{"type": "RenderSettings", "skybox": "SkyNight", "sun": "Sun"}]}]})");
        const Rgb centre = Rgb::Of(CentrePixel());
        if (c.sun)
            EXPECT_GT(centre.r + centre.g + centre.b, 600) << "the disc over the night's face";
        else
            EXPECT_LT(centre.r + centre.g + centre.b, 150) << "the painted night behind the viewer";
    }
}
