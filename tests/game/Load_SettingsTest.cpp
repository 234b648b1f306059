/*
 * Checks how stored picture preferences reach the renderer, the cameras and the frame time label
 * when a scene starts. "Start" and "Game" apply resolution, anti-aliasing and quality, while
 * "Menu" leaves these three as they are. Preferences are written before LoadAsset(), and one frame
 * is run before the results are read. A change made later takes effect through a call to
 * Load_Settings, as the last test does.
 */
#include "GraphicsSettingsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "game/Display_FPS.h"
#include "game/Load_Settings.h"

using LoadSettings = GraphicsSettingsScene;

TEST_F(LoadSettings, firstRunWritesEverySwitchOffAndTheScreenSize) {
    LoadAsset("Start");
    RunFrames(1);
    EXPECT_EQ(Preferences::GetInt("The First Run"), 1);
    for (const char* key : {"Display FPS", "Bloom Effect", "Post Effects", "Fog Effect", "Dynamic Resolution", "vSync",
                            "HDR", "Quality Level"}) {
        EXPECT_TRUE(Preferences::HasKey(key)) << key;
        EXPECT_EQ(Preferences::GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(Preferences::GetInt("OriginalX"), 1920);
    EXPECT_EQ(Preferences::GetInt("OriginalY"), 1080);
    EXPECT_FALSE(Preferences::HasKey("Resolution Quality"));
    EXPECT_FALSE(Preferences::HasKey("Anti Aliasing"));
    // The fixture's teardown turns vsync on, so finding it off shows that the 0 just stored was
    // also applied.
    EXPECT_FALSE(Renderer::vsync());
    EXPECT_EQ(scene().FindObjectOfType<Display_FPS>(), nullptr);
}

TEST_F(LoadSettings, theGameSceneAppliesEveryStoredChoiceAtItsFirstFrame) {
    // Marks the first run as done, otherwise the scene would write its defaults over the choices
    // stored below.
    Preferences::SetInt("The First Run", 1);
    for (const char* key :
         {"Display FPS", "Bloom Effect", "Post Effects", "Fog Effect", "Dynamic Resolution", "vSync", "HDR"})
        Preferences::SetInt(key, 1);
    Preferences::SetInt("Anti Aliasing", 2);
    Preferences::SetInt("Quality Level", 3);
    Preferences::SetInt("Resolution Quality", 1);
    LoadAsset("Game");
    RunFrames(1);
    ASSERT_NE(PostProcessVolume::First(scene()), nullptr);
    EXPECT_TRUE(PostProcessVolume::First(scene())->profile.bloom);
    const auto cameras = Load_Settings::SceneCameras(scene());
    ASSERT_GE(cameras.size(), 2u) << "the hidden third-person camera is found too";
    for (Camera* c : cameras) {
        EXPECT_TRUE(c->renderPostProcessing) << c->gameObject().name;
        EXPECT_TRUE(c->allowDynamicResolution) << c->gameObject().name;
    }
    EXPECT_TRUE(RenderSettings::Of(scene()).fog);
    EXPECT_TRUE(Renderer::dynamicResolution());
    EXPECT_TRUE(Renderer::vsync());
    EXPECT_TRUE(Renderer::hdr());
    // The preference is an index, not a sample count: 2 gives 4 samples here, and 3 gives 8 in the
    // next test.
    EXPECT_EQ(Renderer::antiAliasing(), 4);
    EXPECT_EQ(QualitySettings::level(), 3);
    // Index 1 scales both sides by 0.7: 1920 becomes 1344 and 1080 becomes 756. Index 2, in the
    // next test, halves them to 960 x 540.
    EXPECT_EQ(RenderSize(), Vector2(1344, 756));
    EXPECT_NE(scene().FindObjectOfType<Display_FPS>(), nullptr);
}

TEST_F(LoadSettings, laterScenesLeaveResolutionAntiAliasingAndQualityAlone) {
    Preferences::SetInt("The First Run", 1);
    Preferences::SetInt("Anti Aliasing", 3);
    Preferences::SetInt("Quality Level", 1);
    Preferences::SetInt("Resolution Quality", 2);
    LoadAsset("Menu");  // a scene after the first
    RunFrames(1);
    EXPECT_EQ(Renderer::antiAliasing(), 0);
    EXPECT_EQ(QualitySettings::level(), 0);
    EXPECT_EQ(RenderSize(), Vector2(1920, 1080));
    // The preferences are the same as before, so only the choice of scene can make the difference.
    LoadAsset("Start");
    RunFrames(1);
    EXPECT_EQ(Renderer::antiAliasing(), 8);
    EXPECT_EQ(QualitySettings::level(), 1);
    EXPECT_EQ(RenderSize(), Vector2(960, 540));
}

TEST_F(LoadSettings, theReadOutShowsTheSmoothedFrameTimeAcrossTheTopOfTheScreen) {
    Preferences::SetInt("The First Run", 1);
    Preferences::SetInt("Display FPS", 1);
    LoadAsset("Menu");
    // Two seconds at the fixed 1/60 s let the smoothed value settle at 16.67 ms, shown as 16.7 ms
    // and 60 fps.
    RunFrames(120);
    auto* fps = scene().FindObjectOfType<Display_FPS>();
    ASSERT_NE(fps, nullptr);
    ASSERT_NE(fps->label(), nullptr);
    EXPECT_EQ(fps->label()->text, "16.7 ms (60 fps)");
    EXPECT_EQ(fps->label()->fontSize, 1080 / 30);
    EXPECT_EQ(fps->label()->alignment, TextAnchor::UpperRight);
    EXPECT_EQ(fps->label()->fontStyle, FontStyle::Bold);
    EXPECT_FLOAT_EQ(fps->label()->color.g, 0.92156863f);
    Preferences::SetInt("Display FPS", 0);
    // This call brings the changed preference into the running scene, and the frame after it lets
    // the removal finish.
    scene().FindObjectOfType<Load_Settings>()->Update_DisplayFPS();
    RunFrames(1);
    EXPECT_EQ(scene().FindObjectOfType<Display_FPS>(), nullptr);
    EXPECT_EQ(scene().Find("FPS read-out"), nullptr) << "the label goes with it";
}
