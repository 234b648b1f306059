/*
 * Loads the "Game" scene and checks what GameManager makes of stored preferences, the platform,
 * the pause button, the tutorial flag and the music folder. Preferences, the platform and files
 * under dataDir() have to be in place before Load(), because Load() also runs the first frame, in
 * which the settings are applied. From then on the tests work through sliders, toggles and
 * scripted buttons, and read the outcome from scene objects, Preferences, Cursor and Time.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Cursor.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchPad.h"
#include "game/GameManager.h"
#include "player/PlayerStats.h"
#include "support/SceneFixture.h"
#include "world/DayCycleManager.h"

class GameScene : public SceneFixture {
protected:
    // The frame comes before the lookup so that start-up work is done when the caller gets the
    // reference. The scene must hold an object named "GameManager" with that component, since both
    // pointers are dereferenced unchecked. The reference belongs to the scene just loaded, so the
    // platform loops take a new one on each pass.
    GameManager& Load() {
        LoadAsset("Game");
        RunFrames(1);
        return *scene().Find("GameManager")->GetComponent<GameManager>();
    }
    void TearDown() override {
        // The platform is set for the whole process, so a test that ends on Android or IPhone
        // would hand it on to the next one.
        Platform::Set(RuntimePlatform::Desktop);
        SceneFixture::TearDown();
    }
};

TEST_F(GameScene, withoutStoredPreferencesTheDefaultsApply) {
    GameManager& gm = Load();
    ASSERT_FALSE(gm.terrains.empty());
    for (auto& t : gm.terrains) {
        EXPECT_FLOAT_EQ(t->treeDistance, 150);
        // The billboard distance is half the tree distance: 150 gives 75 here, and the stored 90
        // of the next test gives 45.
        EXPECT_FLOAT_EQ(t->treeBillboardDistance, 75);
    }
    ASSERT_EQ(gm.cams.size(), 2u);
    for (auto& c : gm.cams) EXPECT_FLOAT_EQ(c->farClipPlane, 300);
    EXPECT_FLOAT_EQ(gm.touchpad->sensitivity, 1.6f);
    ASSERT_FALSE(gm.mirrors.empty());
    for (auto& m : gm.mirrors) EXPECT_FALSE(m->activeSelf());
    EXPECT_FALSE(gm.isAutoClutch->isOn());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("isAutoClutch", -1), 0) << "the clutch setting is stored again at the first frame";
}

TEST_F(GameScene, storedSettingsApplyAndSliderChangesStoreAndApply) {
    Preferences::SetFloat("DrawingDistance", 800);
    Preferences::SetFloat("TreeDistance", 90);
    Preferences::SetInt("mirrorsEnabled", 1);
    GameManager& gm = Load();
    EXPECT_FLOAT_EQ(gm.cams[0]->farClipPlane, 800);
    EXPECT_FLOAT_EQ(gm.drawingDistanceSlider->value(), 800);
    EXPECT_FLOAT_EQ(gm.terrains[0]->treeBillboardDistance, 45);
    EXPECT_TRUE(gm.mirrors[0]->activeSelf());

    // No frame runs from here to the end of the test, so the change handlers have to store and
    // apply a value within setValue() or setIsOn() itself.
    gm.drawingDistanceSlider->setValue(500);
    gm.sensitivitySlider->setValue(3);
    gm.treesDrawDistanceSlider->setValue(200);
    EXPECT_FLOAT_EQ(gm.cams[1]->farClipPlane, 500);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("DrawingDistance", 0), 500);
    EXPECT_FLOAT_EQ(gm.touchpad->sensitivity, 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Sensitivity", 0), 3);
    EXPECT_FLOAT_EQ(gm.terrains[0]->treeDistance, 200);

    gm.gameSettings.mirrorsEnabled->setIsOn(false);  // wired to CheckMirrors in the scene
    EXPECT_FALSE(gm.mirrors[0]->activeSelf());
    EXPECT_EQ(Preferences::GetInt("mirrorsEnabled", -1), 0);
    gm.isAutoClutch->setIsOn(true);
    EXPECT_EQ(Preferences::GetInt("isAutoClutch", -1), 1);
}

TEST_F(GameScene, theMenuButtonTogglesThePauseMenuAndTheCursorOnComputersOnly) {
    struct Case {
        RuntimePlatform platform;
        bool cursorFollows;
    };
    // Only Desktop frees and shows the cursor with the menu. On Android the same button opens the
    // menu, but the cursor stays locked and hidden.
    for (Case c : {Case{RuntimePlatform::Desktop, true}, Case{RuntimePlatform::Android, false}}) {
        Platform::Set(c.platform);
        GameManager& gm = Load();
        Object* pause = gm.gameSettings.menuPause.get();
        Cursor::SetLocked(true);
        Cursor::SetVisible(false);
        ASSERT_FALSE(pause->activeSelf());
        // One frame down and one frame up make a single press. Without the release in between, the
        // second press further down would be one long hold and not close the menu.
        Input::SetButton(InputSource::Script, "Menu", true);
        RunFrames(1);
        Input::SetButton(InputSource::Script, "Menu", false);
        RunFrames(1);
        EXPECT_TRUE(pause->activeSelf());
        EXPECT_EQ(Cursor::visible(), c.cursorFollows);
        EXPECT_EQ(!Cursor::locked(), c.cursorFollows);
        Input::SetButton(InputSource::Script, "Menu", true);
        RunFrames(1);
        Input::SetButton(InputSource::Script, "Menu", false);
        RunFrames(1);
        EXPECT_FALSE(pause->activeSelf());
        // Both platforms end alike: on Desktop the cursor is locked and hidden again, on Android
        // it was left so from the start.
        EXPECT_FALSE(Cursor::visible());
        EXPECT_TRUE(Cursor::locked());
    }
}

TEST_F(GameScene, thePauseMenuHoldsTheWorldStillAndResumesExactlyWhereItWas) {
    GameManager& gm = Load();
    Object* player = scene().Find("Player");
    auto* stats = player->GetComponent<PlayerStats>();
    auto* body = player->GetComponent<Rigidbody>();
    RunSeconds(1);          // settled on the ground
    Time::setTimeScale(2);  // the world's own pace comes back, not a fixed 1
    auto tap = [&](const char* b) {
        Input::SetButton(InputSource::Script, b, true);
        RunFrames(1);
        Input::SetButton(InputSource::Script, b, false);
        RunFrames(1);
    };
    tap("Menu");
    ASSERT_TRUE(gm.paused());
    // Read only after the pause has begun, so that the frames of the tap itself do not count as
    // drift.
    const float hunger = stats->hungerLevel, thirst = stats->thirstLevel, energy = stats->energyLevel;
    const Vector3 at = player->transform().position();
    const Quaternion facing = player->transform().rotation();
    const double gameTime = Time::time();
    auto* clock = scene().FindObjectOfType<DayCycleManager>();
    ASSERT_NE(clock, nullptr);
    const float clockTime = clock->time;
    // Ten minutes with the menu open, walking, turning and jumping all the while.
    Input::SetAxis(InputSource::Script, "Vertical", 1);
    Input::SetButton(InputSource::Script, "Jump", true);
    // 1800 frames of a third of a second make 600 seconds. The mouse delta is added anew for each
    // frame, while the axes and the button keep their value until they are set back.
    for (int i = 0; i < 1800; ++i) {
        Input::AddAxisDelta(InputSource::Script, "Mouse X", 5);
        Input::SetAxis(InputSource::Script, "Camera X", 1);
        RunFrames(1, 1.0f / 3);
    }
    Input::SetAxis(InputSource::Script, "Vertical", 0);
    Input::SetAxis(InputSource::Script, "Camera X", 0);
    Input::SetButton(InputSource::Script, "Jump", false);
    // Still paused: two frames with the input released, in which anything left over from the loop
    // would show.
    RunFrames(2);
    EXPECT_FLOAT_EQ(stats->hungerLevel, hunger);
    EXPECT_FLOAT_EQ(stats->thirstLevel, thirst);
    EXPECT_FLOAT_EQ(stats->energyLevel, energy);
    EXPECT_LT(math::Distance(player->transform().position(), at), 1e-3f) << "W does not walk";
    EXPECT_LT(math::Angle(player->transform().rotation(), facing), 1e-3f) << "the mouse does not turn";
    EXPECT_DOUBLE_EQ(Time::time(), gameTime) << "game time stood still";
    EXPECT_FLOAT_EQ(clock->time, clockTime) << "and the clock with it";
    EXPECT_FALSE(stats->deathCauseTxt->gameObject().activeSelf());

    tap("Menu");
    EXPECT_FALSE(gm.paused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
    // Checked right after resuming, before a second of play could wear off a stored jump or fall.
    EXPECT_LT(glm::length(body->velocity), 0.05f) << "no motion was stored up while paused";
    RunSeconds(1);
    EXPECT_LT(stats->hungerLevel, hunger) << "the needs drain again";
    // Resuming brings back the pace from before the pause, so the pace is set to 1 before the menu
    // opens for the last time.
    Time::setTimeScale(1);
    tap("Menu");
    tap("Cancel");  // B on a gamepad
    EXPECT_FALSE(gm.paused());
}

// The time scale is static state that outlasts the scene, so a 0 left by the pause menu would hold
// the next scene still as well.
TEST_F(GameScene, leavingForTheMenuFromThePauseMenuRestartsTime) {
    GameManager& gm = Load();
    gm.ShowPauseMenu(true);
    EXPECT_EQ(Time::timeScale(), 0);
    gm.ExitGame();
    RunFrames(2);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(GameScene, platformObjectsAndTouchControlsFollowThePlatform) {
    struct Case {
        RuntimePlatform platform;
        bool touch, mobile, pc;
    };
    // IPhone is the row that keeps the two flags apart: it shows the mobile object but leaves
    // mobileInput hidden, so one test for "a phone" could not serve both.
    for (Case c :
         {Case{RuntimePlatform::Desktop, false, false, true}, Case{RuntimePlatform::Android, true, true, false},
          Case{RuntimePlatform::IPhone, false, true, false}}) {
        Platform::Set(c.platform);
        GameManager& gm = Load();
        EXPECT_EQ(gm.mobileInput->activeSelf(), c.touch) << Platform::Name(c.platform);
        // at() throws on an empty list, which fails the test instead of reading past the end.
        EXPECT_EQ(gm.platformObjects.at(0).mobile->activeSelf(), c.mobile) << Platform::Name(c.platform);
        EXPECT_EQ(gm.platformObjects.at(0).pc->activeSelf(), c.pc) << Platform::Name(c.platform);
    }
}

TEST_F(GameScene, theTutorialReplacesTheMapAndMovesThePlayerToItsStart) {
    Preferences::SetInt("Tutorial", 1);
    GameManager& gm = Load();
    // One frame more than Load() runs, so that the map swap, the move and the removal of the start
    // marker are over.
    RunFrames(1);
    EXPECT_EQ(scene().Find("World map"), nullptr);
    EXPECT_NE(scene().Find("Tutorial map"), nullptr);
    EXPECT_EQ(scene().Find("Tutorial start"), nullptr);
    const Vector3 p = scene().Find("Player")->transform().position();
    EXPECT_NEAR(p.x, 560, 0.5);
    EXPECT_NEAR(p.z, -585, 0.5);
    (void)gm;
}

namespace {
bool Have(const char* tool) {
    // "command -v" exits with 0 when the shell finds the tool. The name goes into the command line
    // unquoted, so pass plain names only.
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}
}  // namespace

TEST_F(GameScene, musicFromTheRadioFolderLoadsWavOggAndMp3AndLogsWhatCannotBeDecoded) {
    if (!Have("sox") || !Have("lame") || !Have("oggenc"))
        GTEST_SKIP() << "needs sox, lame and oggenc (tools/setup.sh --test)";
    const std::string radio = dataDir() + "/Radio";
    std::filesystem::create_directories(radio);
    const std::string tone = "sox -n -r 22050 -b 16 -c 1 ";
    ASSERT_EQ(std::system((tone + radio + "/one.wav synth 0.3 sine 440").c_str()), 0);
    // The source tone for the Ogg and MP3 files lies outside the radio folder, or it would turn up
    // as a further WAV in the list of names.
    ASSERT_EQ(std::system((tone + "/tmp/outskirts-two.wav synth 0.3 sine 330 && oggenc -Q -o " + radio +
                           "/two.ogg /tmp/outskirts-two.wav")
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("lame --silent /tmp/outskirts-two.wav " + radio + "/three.mp3").c_str()), 0);
    // A playable MP3 with an upper-case extension. It is absent from the expected names below, so
    // extensions are matched by case.
    std::filesystem::copy_file(radio + "/three.mp3", radio + "/LOUD.MP3");
    std::ofstream(radio + "/notes.txt") << "not music";
    // Unlike notes.txt, this one has a music extension, so it is tried, fails to decode and must
    // be logged.
    std::ofstream(radio + "/broken.wav") << "RIFF nonsense";
    // The capture has to start before Load(), since loading may log the error in the first frame.
    LogCapture log;
    GameManager& gm = Load();
    RunSeconds(2);
    std::vector<std::string> names = gm.musicNames;
    // Sorted in a copy, because the order in which a folder lists its files is not fixed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one.wav", "three.mp3", "two.ogg"}));
    // A file that fails to decode must leave neither a name nor a clip behind, or the two lists
    // would no longer match by index.
    EXPECT_EQ(gm.musicClips.size(), gm.musicNames.size());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.wav"));
}
