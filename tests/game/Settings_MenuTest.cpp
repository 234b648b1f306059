/*
 * Drives the graphics settings menu through its dropdowns and toggles and checks what reaches the
 * preferences, the renderer and the camera. Preferences and Renderer are shared state that
 * outlives a scene, which lets the tests store a choice before the menu opens or load another
 * scene afterwards and see what is kept. Dropdown changes are checked at once, while switches need
 * a frame to run before their effect shows.
 */
#include "GraphicsSettingsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "game/Display_FPS.h"
#include "game/Settings_Menu.h"

class SettingsMenu : public GraphicsSettingsScene {
protected:
    // The menu object may still be inactive after loading, so the search includes inactive
    // objects. The frame after activation lets the menu start before a test reads its controls.
    Settings_Menu& OpenMenu() {
        LoadAsset("Menu");
        RunFrames(1);
        auto* menu = scene().FindObjectOfType<Settings_Menu>(true);
        EXPECT_NE(menu, nullptr);
        menu->gameObject().SetActive(true);  // as the "Graphics" button does
        RunFrames(1);
        return *menu;
    }
};

TEST_F(SettingsMenu, showsTheStoredChoicesAndTheQualityLevelNames) {
    // The choices are stored before the menu opens, because the checks read what the controls show
    // right after opening.
    Preferences::SetInt("The First Run", 1);
    Preferences::SetInt("Bloom Effect", 1);
    Preferences::SetInt("Quality Level", 2);
    Preferences::SetInt("Anti Aliasing", 3);
    Settings_Menu& menu = OpenMenu();
    EXPECT_TRUE(menu.bloomEffect->isOn());
    EXPECT_FALSE(menu.HDR->isOn());
    ASSERT_EQ(menu.qualityLevel->options.size(), QualitySettings::levels().size());
    EXPECT_EQ(menu.qualityLevel->options[2].text, QualitySettings::levels()[2].name);
    EXPECT_EQ(menu.qualityLevel->value(), 2);
    EXPECT_EQ(menu.antiAliasing->value(), 3);
    // No resolution choice was stored, so the dropdown stands at its first entry.
    EXPECT_EQ(menu.resolutionQuality->value(), 0);
}

TEST_F(SettingsMenu, resolutionThreeGives576By432AndIsNotAppliedAfterARestart) {
    Settings_Menu& menu = OpenMenu();
    menu.resolutionQuality->setValue(3);
    // From 1920 by 1080 the axes shrink by different factors: 1920 * 0.3 = 576 and 1080 * 0.4 =
    // 432.
    EXPECT_EQ(RenderSize(), Vector2(576, 432));
    EXPECT_EQ(Preferences::GetInt("Resolution Quality"), 3);
    // The render scale survives a scene load, so it is put back by hand. The preference still
    // holds 3, and the full size after loading Start shows that it was not applied.
    Renderer::SetRenderScale(1, 1);  // the game starts again
    LoadAsset("Start");
    RunFrames(1);
    EXPECT_EQ(RenderSize(), Vector2(1920, 1080));
}

TEST_F(SettingsMenu, antiAliasingTwoSetsFourSamplesAtEveryQualityLevel) {
    Settings_Menu& menu = OpenMenu();
    menu.antiAliasing->setValue(2);
    EXPECT_EQ(Preferences::GetInt("Anti Aliasing"), 2);
    for (int level = 0; level < QualitySettings::count(); ++level) {
        // A change of quality level must not replace the chosen sample count, so the count is read
        // again after each change.
        menu.qualityLevel->setValue(level);
        EXPECT_EQ(Renderer::antiAliasing(), 4) << QualitySettings::levels()[static_cast<size_t>(level)].name;
        EXPECT_EQ(Preferences::GetInt("Quality Level"), level);
    }
}

TEST_F(SettingsMenu, switchesApplyAtTheEndOfTheFrameTheyWereFlippedIn) {
    Settings_Menu& menu = OpenMenu();
    menu.bloomEffect->setIsOn(true);
    menu.postEffects->setIsOn(true);
    menu.HDR->setIsOn(true);
    EXPECT_EQ(Preferences::GetInt("Bloom Effect"), 0) << "not before the frame ends";
    RunFrames(1);
    EXPECT_EQ(Preferences::GetInt("Bloom Effect"), 1);
    EXPECT_TRUE(PostProcessVolume::First(scene())->profile.bloom);
    EXPECT_TRUE(Camera::main()->renderPostProcessing);
    EXPECT_TRUE(Renderer::hdr());
    menu.HDR->setIsOn(false);
    RunFrames(1);
    EXPECT_FALSE(Renderer::hdr());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("HDR", -1), 0);
}

TEST_F(SettingsMenu, theReadOutTurnedOnWithoutALoaderShowsFromTheNextSceneStart) {
    Preferences::SetInt("The First Run", 1);
    // The toggle is wired by name to Set_Display_FPS on the panel. This small scene has nothing
    // that would create the read-out, so only the preference changes until Menu is loaded.
    LoadText(R"({"objects": [
      {"name": "On", "components": [{"type": "Toggle", "isOn": false,
        "onValueChanged": [{"target": "Panel", "component": "Settings_Menu", "method": "Set_Display_FPS"}]}]},
      {"name": "Panel", "id": "Panel", "components": [{"type": "Settings_Menu", "displayFPS": "On"}]}]})");
    RunFrames(1);
    scene().Find("On")->GetComponent<Toggle>()->setIsOn(true);
    RunFrames(2);
    EXPECT_EQ(Preferences::GetInt("Display FPS"), 1);
    EXPECT_EQ(scene().FindObjectOfType<Display_FPS>(), nullptr);
    LoadAsset("Menu");
    RunFrames(1);
    EXPECT_NE(scene().FindObjectOfType<Display_FPS>(), nullptr);
}
