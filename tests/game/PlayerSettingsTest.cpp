// The settings and controls pages of the pause menu in the game scene, as a player works them.
#include <SDL.h>

#include <fstream>
#include <sstream>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ControlsMenu.h"
#include "game/GameManager.h"
#include "game/PlayerSettings.h"
#include "player/FirstPersonLook.h"
#include "support/SceneFixture.h"

namespace {
// The event starts zeroed and carries only a type and a scancode. It goes straight to InputDevices
// instead of the SDL queue, so a test must send the release itself.
void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    InputDevices::HandleEvent(e);
}
}  // namespace

// Most tests work the pages through their real buttons and widgets, then read the result back from
// the live systems, the stored preferences or the bindings file.
class SettingsScene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Open();
    }
    // Bindings and volumes are static state that outlives the scene, so they go back to their
    // defaults here. Otherwise a key or volume set by one test would carry into the next.
    void TearDown() override {
        InputDevices::SetBindings(Bindings::Defaults());
        AudioSource::SetGroupVolumes(1, 1);
        AudioListener::setVolume(1);
        SceneFixture::TearDown();
    }
    // A second call in the same test stands for the next game. It loads the scene afresh and looks
    // both pointers up again, so references taken from the previous scene must not be used after
    // it.
    void Open() {
        LoadAsset("Game");
        RunFrames(2);
        gm = scene().Find("GameManager")->GetComponent<GameManager>();
        settings = scene().FindObjectOfType<PlayerSettings>();
        gm->ShowPauseMenu(true);
        RunFrames(1);
    }
    // One frame held and one frame released, so that two taps of the same button in a row count as
    // two presses.
    void Tap(const char* button) {
        Input::SetButton(InputSource::Script, button, true);
        RunFrames(1);
        Input::SetButton(InputSource::Script, button, false);
        RunFrames(1);
    }
    // Needs the pause menu open, as Open leaves it. The frame after the press lets the page appear
    // before its ControlsMenu is looked up.
    ControlsMenu& Controls() {
        scene().Find("Canvas/Pause menu/Controls")->GetComponent<Button>()->Press();
        RunFrames(1);
        return *scene().FindObjectOfType<ControlsMenu>();
    }
    // Direction 0 finds a button action; 1 and -1 find the positive and negative side of an axis.
    // A missing row fails the test but does not stop it: the caller goes on with row 0.
    int Row(ControlsMenu& c, const std::string& action, int direction = 0) {
        for (size_t i = 0; i < c.rows.size(); ++i)
            if (c.rows[i].action == action && c.rows[i].direction == direction) return static_cast<int>(i);
        ADD_FAILURE() << action;
        return 0;
    }
    GameManager* gm = nullptr;
    PlayerSettings* settings = nullptr;
};

TEST_F(SettingsScene, fieldOfViewInvertYAndVolumesApplyAtOnceAndAreStoredForTheNextGame) {
    Camera* view = Camera::main();
    EXPECT_FLOAT_EQ(view->fieldOfView, 60) << "the default";
    settings->fieldOfViewSlider->setValue(90);
    settings->invertMouseYToggle->setIsOn(true);
    settings->masterVolumeSlider->setValue(0.5f);
    settings->musicVolumeSlider->setValue(0.25f);
    settings->effectsVolumeSlider->setValue(0.75f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(view->fieldOfView, 90);
    EXPECT_TRUE(scene().Find("Player")->GetComponent<FirstPersonLook>()->invertY);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioSource::musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(AudioSource::effectsVolume(), 0.75f);
    // No frame runs between this and the next check, so the clamped value must be stored within
    // setValue itself: 200 is cut to 100.
    settings->fieldOfViewSlider->setValue(200);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("FieldOfView", 0), 100) << "60 to 100 degrees";

    // Preferences are read again before the scene loads, so the values checked below come from
    // what was stored. The field of view is then 100, the last value set, and not the earlier 90.
    Preferences::Reload();
    Open();
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView, 100);
    EXPECT_FLOAT_EQ(settings->fieldOfViewSlider->value(), 100);
    EXPECT_TRUE(settings->invertMouseYToggle->isOn());
    EXPECT_EQ(Preferences::GetInt("InvertMouseY", 0), 1);
    EXPECT_FLOAT_EQ(AudioSource::musicVolume(), 0.25f);
}

TEST_F(SettingsScene, aRowTakesTheNextKeyWhichThenDrivesItsActionAndIsWrittenToTheBindingsFile) {
    ControlsMenu& c = Controls();
    const int jump = Row(c, "Jump");
    // Rebind only starts the wait; the control is taken from a press in a later frame.
    c.Rebind(jump);
    RunFrames(1);
    EXPECT_TRUE(ControlsMenu::IsCapturing());
    Key(SDL_SCANCODE_ESCAPE, true);  // the pause key while waiting gives up waiting, nothing else
    RunFrames(1);
    Key(SDL_SCANCODE_ESCAPE, false);
    // Frames run after the release as well, so a late reaction to the same Escape press would
    // still show up as a closed pause menu.
    RunFrames(2);
    EXPECT_FALSE(ControlsMenu::IsCapturing());
    EXPECT_TRUE(gm->paused()) << "the pause menu stays open";
    EXPECT_EQ(InputDevices::bindings().buttons.at("Jump"), (std::vector<std::string>{"Space", "Gamepad A"}));

    c.Rebind(jump);
    RunFrames(1);
    Key(SDL_SCANCODE_J, true);
    RunFrames(1);
    EXPECT_EQ(InputDevices::bindings().buttons.at("Jump"), (std::vector<std::string>{"J", "Gamepad A"}))
        << "the key replaces the key; the gamepad button stays";
    // The first press of J was spent on the capture. Releasing and pressing it again makes the
    // next check see J as an ordinary key working through the new binding.
    Key(SDL_SCANCODE_J, false);
    RunFrames(1);
    Key(SDL_SCANCODE_J, true);
    RunFrames(1);
    EXPECT_TRUE(Input::GetButton("Jump")) << "J now jumps";
    Key(SDL_SCANCODE_J, false);
    RunFrames(1);
    EXPECT_EQ(c.rows[jump].value->text, "J, Gamepad A");
    // The file is parsed back and compared with the live bindings. Nothing here asks for a save,
    // so the rebind itself must have written it.
    std::ifstream file(dataDir() + "/bindings.json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(Bindings::Parse(text.str(), "bindings.json").buttons.at("Jump"),
              InputDevices::bindings().buttons.at("Jump"));

    // A second action on the same key: both rows are marked and the status line says so.
    const int action = Row(c, "Action");
    c.Rebind(action);
    RunFrames(1);
    // Names the control directly, without an SDL event. J already belongs to Jump, and the new
    // binding is accepted all the same: the clash is shown, not refused.
    InputDevices::NotePressed("J");
    RunFrames(1);
    EXPECT_NE(c.rows[jump].label->color, Color(1, 1, 1, 1));
    EXPECT_NE(c.rows[action].label->color, Color(1, 1, 1, 1));
    EXPECT_THAT(c.status->text, ::testing::HasSubstr("J"));

    scene().Find("Canvas/Pause menu/Controls page/Restore defaults")->GetComponent<Button>()->Press();
    // Checked without running a frame, so the button must restore the bindings and the row colours
    // within its press.
    EXPECT_EQ(InputDevices::bindings(), Bindings::Defaults());
    EXPECT_EQ(c.rows[jump].label->color, Color(1, 1, 1, 1));
}

TEST_F(SettingsScene, escapeOrBClosesAnOpenPageBeforeThePauseMenu) {
    for (const char* key : {"Menu", "Cancel"}) {
        Controls();
        Object* page = scene().Find("Canvas/Pause menu/Controls page");
        ASSERT_NE(page, nullptr);
        Tap(key);
        EXPECT_FALSE(page->activeSelf()) << key;
        EXPECT_TRUE(gm->paused()) << key << ": one step back";
        Tap(key);
        EXPECT_FALSE(gm->paused()) << key;
        // The second tap closed the menu, and the next round's Controls call needs it open again.
        gm->ShowPauseMenu(true);
        RunFrames(1);
    }
}

TEST_F(SettingsScene, axisDirectionsAndGamepadButtonsRebindTheirOwnKind) {
    ControlsMenu& c = Controls();
    c.Rebind(Row(c, "Vertical", 1));
    RunFrames(1);
    InputDevices::NotePressed("I");
    RunFrames(1);
    c.Rebind(Row(c, "Jump"));
    RunFrames(1);
    InputDevices::NotePressed("Gamepad Y");
    RunFrames(1);
    const Bindings& b = InputDevices::bindings();
    EXPECT_EQ(b.axes.at("Vertical").at(0).positive, "I");
    EXPECT_EQ(b.axes.at("Vertical").at(0).negative, "S");
    EXPECT_EQ(b.buttons.at("Jump"), (std::vector<std::string>{"Space", "Gamepad Y"}));
    EXPECT_EQ(ControlsMenu::ControlsOf(b, c.rows[Row(c, "Vertical", -1)]), (std::vector<std::string>{"S", "Down"}));
}
