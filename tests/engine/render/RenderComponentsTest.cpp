// The render components without GL (--headless): fields load, CPU-side data works, drawing is a no-op.
#include <stb_image.h>

#include <cmath>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/Cursor.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainLayer.h"
#include "engine/render/Texture.h"
#include "support/SceneFixture.h"

class RenderComponents : public SceneFixture {};

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(RenderComponents, sceneFieldsLoadAndDrawingIsANoOpWithoutGl) {
    LoadText(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 300,
        "clearFlags": 2, "targetTexture": {"width": 128, "height": 64}}]},
      {"name": "Sun", "components": [{"type": "Light", "lightType": 1, "intensity": 0.7, "colorTemperature": 8000, "shadows": 2}]},
      {"name": "Env", "components": [{"type": "RenderSettings", "fog": true, "fogMode": 1, "fogEndDistance": 120,
        "ambientIntensity": 0.4, "sun": "Sun", "skybox": {"shader": "Skybox/Gradient", "skyTopColor": "#0000FF"}}]},
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "box",
        "materials": [{"color": "#FF0000", "emissionColor": "#110000"}, {"shader": "Unlit"}], "castShadows": false}]},
      {"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 2, 0]], "startWidth": 0.02}]}]})");
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 300);
    ASSERT_TRUE(cam->targetTexture);
    EXPECT_EQ(cam->targetTexture->width(), 128);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    const Light* sun = scene().Find("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->type, LightType::Directional);
    EXPECT_EQ(sun->shadows, LightShadows::Soft);
    RenderSettings& env = RenderSettings::Active();
    EXPECT_TRUE(env.fog);
    EXPECT_EQ(env.sun.get(), sun);
    EXPECT_EQ(env.skybox->kind(), ShaderKind::SkyboxGradient);
    auto& box = *scene().Find("Box")->GetComponent<MeshRenderer>();
    EXPECT_EQ(box.sharedMesh(), Mesh::Load("box"));
    ASSERT_EQ(box.sharedMaterials().size(), 2u);
    EXPECT_EQ(box.sharedMaterial()->GetColor("_EmissionColor"), Color(17 / 255.0f, 0, 0, 1));
    EXPECT_FALSE(box.castShadows);
    EXPECT_EQ(scene().Find("Rope")->GetComponent<LineRenderer>()->positionCount(), 2);

    EXPECT_FALSE(Renderer::HasContext());
    RunFrames(2);
    cam->Render();
    EXPECT_EQ(Renderer::CaptureScreenshot(), nullptr);
    EXPECT_FALSE(Renderer::WriteScreenshot(dataDir() + "/none.png"));
    Texture copy(4, 4);
    EXPECT_FALSE(copy.ReadPixels(*cam->targetTexture));
    EXPECT_EQ(copy.width(), 4) << "a failed read-back leaves the texture as it was";
    EXPECT_FALSE(box.isVisible());
}

TEST_F(RenderComponents, brokenSceneValuesNameTheirPlace) {
    struct Case {
        const char* component;
        const char* message;
    };
    for (Case c :
         {Case{R"({"type": "MeshRenderer", "mesh": "teapot"})", "meshes/teapot.json"},
          Case{R"({"type": "MeshRenderer", "materials": ["NoSuchMaterial"]})", "materials/NoSuchMaterial.json"},
          Case{R"({"type": "Camera", "targetTexture": "MirrorTarget"})", "write one inline"}}) {
        const std::string json = std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}";
        try {
            LoadText(json);
            ADD_FAILURE() << "loaded " << c.component;
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
            EXPECT_THAT(e.what(), ::testing::HasSubstr("Test.json"));
        }
    }
}

TEST_F(RenderComponents, mainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    LoadText(R"({"objects": [
      {"name": "Other", "components": [{"type": "Camera"}]},
      {"name": "Off", "tag": "MainCamera", "components": [{"type": "Camera", "enabled": false}]},
      {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    EXPECT_EQ(&Camera::main()->gameObject(), scene().Find("Main"));
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    scene().Find("Main")->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderComponents, cameraConversionsFollowLeftHandedZForward) {
    LoadText(R"({"objects": [{"name": "Cam", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [{"type": "Camera", "fieldOfView": 90, "targetTexture": {"width": 200, "height": 100}}]}]})");
    const Camera& cam = *scene().Find("Cam")->GetComponent<Camera>();
    // Turned 90 degrees right, the camera looks along +X; +Z is then on its left.
    ExpectNear(cam.WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10});
    EXPECT_LT(cam.WorldToViewportPoint({11, 2, 5}).x, 0.5f);
    EXPECT_GT(cam.WorldToViewportPoint({11, 4, 3}).y, 0.5f);
    ExpectNear(cam.WorldToScreenPoint({11, 2, 3}), {100, 50, 10});
    const Ray centre = cam.ScreenPointToRay({100, 50, 0});
    ExpectNear(centre.direction, {1, 0, 0});
    // With a 90 degree vertical view, the top edge is 45 degrees up.
    ExpectNear(cam.ViewportPointToRay({0.5f, 1, 0}).direction, glm::normalize(Vector3(1, 1, 0)));
    const Vector3 p(7, 3.5f, 1);
    ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p);
}

TEST_F(RenderComponents, rendererMaterialCopiesLeaveTheSharedMaterialAlone) {
    LoadText(R"({"objects": [
      {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "cube", "materials": [{"color": "#FFFFFF"}]}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "cube"}]}]})");
    auto& a = *scene().Find("A")->GetComponent<MeshRenderer>();
    auto& b = *scene().Find("B")->GetComponent<MeshRenderer>();
    const auto shared = a.sharedMaterial();
    b.setSharedMaterials({shared});
    const auto own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.material(), own) << "the copy is made once";
    own->color = Color::Red();
    EXPECT_EQ(shared->color, Color::White());
    EXPECT_EQ(b.sharedMaterial(), shared);
    // Painting a slot: a new copy replaces it, the list goes back to the renderer.
    auto list = b.sharedMaterials();
    list[0] = list[0]->Copy();
    list[0]->SetColor("_Color", Color::Green());
    b.setSharedMaterials(list);
    EXPECT_EQ(b.sharedMaterial()->color, Color::Green());
    EXPECT_EQ(shared->color, Color::White());
    // The own mesh is a copy: editing it leaves the shared cube alone.
    auto mesh = a.mesh();
    EXPECT_NE(mesh, Mesh::Load("cube"));
    auto v = mesh->vertices();
    v[0].y -= 1;
    mesh->SetVertices(v);
    EXPECT_FLOAT_EQ(Mesh::Load("cube")->bounds().min().y, -0.5f);
    EXPECT_FLOAT_EQ(mesh->bounds().min().y, -1.5f);
    a.transform().setPosition({0, 10, 0});
    EXPECT_FLOAT_EQ(a.bounds().min().y, 8.5f);
}

TEST_F(RenderComponents, builtInMeshesFaceOutwardWithClockwiseFrontFaces) {
    for (const char* key :
         {"box", "sphere", "capsule", "cylinder", "plane", "quad", "sphere8", "cylinder6", "capsule8"}) {
        auto m = Mesh::Load(key);
        ASSERT_GT(m->triangleCount(), 0) << key;
        const auto& v = m->vertices();
        const auto& n = m->normals();
        const auto tri = m->triangles();
        int wrong = 0;
        for (size_t i = 0; i < tri.size(); i += 3) {
            const Vector3 face = glm::cross(v[tri[i + 1]] - v[tri[i]], v[tri[i + 2]] - v[tri[i]]);
            if (glm::dot(face, n[tri[i]] + n[tri[i + 1]] + n[tri[i + 2]]) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << key;
        // Recomputed normals agree with the built ones on closed round shapes and flat ones.
        auto copy = m->Copy();
        copy->RecalculateNormals();
        EXPECT_GT(glm::dot(copy->normals()[0], n[0]), 0.5f) << key;
    }
    ExpectNear(Mesh::Load("quad")->normals()[0], {0, 0, -1});
    // A segment count in the key: fewer triangles, the same size.
    EXPECT_LT(Mesh::Load("sphere8")->triangleCount(), Mesh::Load("sphere")->triangleCount() / 4);
    ExpectNear(Mesh::Load("sphere8")->bounds().size(), Mesh::Load("sphere")->bounds().size(), 0.01f);
    EXPECT_FLOAT_EQ(Mesh::Load("cylinder6")->bounds().size().y, 2);
    for (const char* bad : {"sphere2", "sphere100", "sphere8x", "box8"})
        EXPECT_THROW(Mesh::Load(bad), std::runtime_error) << bad;
    ExpectNear(Mesh::Load("plane")->bounds().size(), {10, 0, 10});
    ExpectNear(Mesh::Load("capsule")->bounds().size(), {1, 2, 1});
}

TEST_F(RenderComponents, pngRoundTripKeepsPixelsAndBottomRowFirst) {
    Texture t(3, 2, TextureFormat::RGBA32, false);
    t.SetPixel(0, 0, {1, 0, 0, 1});
    t.SetPixel(2, 1, {0, 0, 1, 0.5f});
    t.SetPixel(1, 1, {0.2f, 0.4f, 0.6f, 1});
    const std::vector<uint8_t> png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    Texture back;
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
    // In the file, row 0 is the top: our bottom-left red pixel starts the file's last row.
    int w = 0, h = 0, c = 0;
    unsigned char* file = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &c, 4);
    ASSERT_TRUE(file);
    EXPECT_EQ(file[(1 * 3 + 0) * 4 + 1], 0) << "red (no green) starts the last row";
    EXPECT_EQ(file[1], 255) << "white starts the first row";
    stbi_image_free(file);
    Texture rgb(2, 2, TextureFormat::RGB24, false);
    rgb.SetPixel(0, 0, {0, 1, 0, 0.1f});
    Texture rgbBack;
    ASSERT_TRUE(rgbBack.LoadImage(rgb.EncodeToPNG()));
    EXPECT_EQ(rgbBack.format(), TextureFormat::RGB24);
    EXPECT_EQ(rgbBack.GetPixel(0, 0), Color(0, 1, 0, 1)) << "RGB textures have no alpha";
}

TEST_F(RenderComponents, undecodableTextureLogsItsPathAndReadsAsThePlaceholder) {
    const std::string path = dataDir() + "/broken.png";
    std::ofstream(path) << "not a picture";
    LogCapture log;
    auto t = Texture::Load(path);
    ASSERT_TRUE(t);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 1, 1));
    EXPECT_EQ(t->GetPixel(2, 0), Color::White());
    Texture fresh;
    EXPECT_FALSE(fresh.LoadImage({1, 2, 3}));
    EXPECT_EQ(fresh.width(), 2) << "a failed decode keeps the old picture";
    fresh.SetPixels(std::vector<Color>(3));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPixels got 3 colours for 4 pixels"));
}

TEST_F(RenderComponents, colourTemperatureTintsWarmAndCold) {
    const Color neutral = Light::ColorFromTemperature(6570);
    EXPECT_NEAR(neutral.r, 1, 0.01f);
    EXPECT_NEAR(neutral.g, 1, 0.01f);
    EXPECT_NEAR(neutral.b, 1, 0.01f);
    const Color warm = Light::ColorFromTemperature(2000), cold = Light::ColorFromTemperature(10000);
    EXPECT_GT(warm.r, warm.b + 0.5f);
    EXPECT_GT(cold.b, cold.r + 0.1f);
    Light l;
    l.intensity = 0.5f;
    l.colorTemperature = 2000;
    l.useColorTemperature = false;
    EXPECT_EQ(l.finalColor(), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(RenderComponents, fogFactorPerMode) {
    RenderSettings s;
    s.fog = true;
    struct Case {
        FogMode mode;
        float distance, factor;
    };
    s.fogStartDistance = 10, s.fogEndDistance = 30, s.fogDensity = 0.05f;
    for (Case c :
         {Case{FogMode::Linear, 5, 1}, Case{FogMode::Linear, 20, 0.5f}, Case{FogMode::Linear, 40, 0},
          Case{FogMode::Exponential, 20, std::exp(-1.0f)}, Case{FogMode::ExponentialSquared, 20, std::exp(-1.0f)}}) {
        s.fogMode = c.mode;
        EXPECT_NEAR(s.FogFactor(c.distance), c.factor, 1e-4f) << static_cast<int>(c.mode) << " at " << c.distance;
    }
    s.fog = false;
    EXPECT_EQ(s.FogFactor(1000), 1);
}

TEST_F(RenderComponents, particlesFollowRateLifetimeAndGravity) {
    LoadText(R"({"objects": [{"name": "Spray", "rotation": [-90, 0, 0], "components": [{"type": "ParticleSystem",
        "emissionRate": 100, "startLifetime": 0.5, "startSpeed": 2, "coneAngle": 0, "gravityModifier": 1}]}]})");
    auto& ps = *scene().Find("Spray")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps.isPlaying());
    RunSeconds(0.25f);
    EXPECT_NEAR(ps.particleCount(), 25, 2);
    RunSeconds(1);
    EXPECT_NEAR(ps.particleCount(), 50, 2) << "half a second of particles at 100 per second";
    // Shot straight up at 2 m/s: the oldest particle has slowed under gravity.
    float highest = 0;
    for (auto& p : ps.particles()) highest = std::max(highest, p.position.y);
    EXPECT_GT(highest, 0.1f);
    EXPECT_LT(highest, 2 * 0.5f);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    RunSeconds(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.startColor = Color::Red();
    ps.Emit(1);
    RunFrames(1);
    EXPECT_EQ(ps.particles().front().color.g, 1) << "a new start colour does not repaint living particles";
    EXPECT_EQ(ps.particles().back().color.g, 0);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderComponents, terrainSamplesHeightsBilinearlyAndReportsBadSizes) {
    LoadText(R"({"objects": [{"name": "Ground", "position": [100, 5, 0], "components": [{"type": "Terrain",
        "size": [10, 20, 10], "heightmapResolution": 2, "heights": [0, 1, 0, 1],
        "treeDistance": 150, "treeBillboardDistance": 75}]}]})");
    const Terrain& t = *scene().Find("Ground")->GetComponent<Terrain>();
    EXPECT_FLOAT_EQ(t.SampleHeight({100, 0, 0}), 5);
    EXPECT_FLOAT_EQ(t.SampleHeight({110, 0, 3}), 25);
    EXPECT_FLOAT_EQ(t.SampleHeight({102.5f, 0, 7}), 10);
    EXPECT_FLOAT_EQ(t.treeBillboardDistance, 75);
    LogCapture log;
    LoadText(
        R"({"objects": [{"name": "Bad", "components": [{"type": "Terrain", "heightmapResolution": 3, "heights": [1, 1]}]}]})");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "2 heights given for a 3 x 3 height field"));
    EXPECT_EQ(scene().Find("Bad")->GetComponent<Terrain>()->heights().size(), 9u);
}

TEST_F(RenderComponents, cursorStateIsKeptWithoutAWindow) {
    Cursor::SetLocked(true);
    Cursor::SetVisible(false);
    EXPECT_TRUE(Cursor::locked());
    EXPECT_FALSE(Cursor::visible());
    Cursor::SetLocked(false);
    Cursor::SetVisible(true);
    EXPECT_FALSE(Cursor::locked());
    EXPECT_TRUE(Cursor::visible());
}
