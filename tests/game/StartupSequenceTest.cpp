// The first scene on a real launch: the logo and the notice, and any press straight to the menu.
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "support/SceneFixture.h"

class StartupScene : public SceneFixture {
protected:
    std::string Active() { return SceneManager::ActiveScene()->name(); }
};

TEST_F(StartupScene, theLogoAndTheNoticeRunTheirTimeWhenNothingIsPressed) {
    LoadAsset("Start");
    // The scene must still be running at 7.5 s and be gone by 8.5 s, so the change to the menu
    // falls within that second.
    RunSeconds(7.5f);
    EXPECT_EQ(Active(), "Start");
    EXPECT_TRUE(scene().Find("Canvas/Notice")->activeSelf());
    RunSeconds(1);
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(StartupScene, anyKeyClickPadButtonOrTapGoesStraightToTheMenu) {
    const std::vector<std::pair<const char*, std::function<void()>>> presses = {
        {"an unbound key", [] { InputDevices::NotePressed("Q"); }},
        {"a gamepad button", [] { InputDevices::NotePressed("Gamepad Y"); }},
        {"a click", [] { Input::SetMouseButton(0, true); }},
        {"a tap",
         [] {
             // The same finger number, 3, is lifted after the press below.
             Input::SetTouch(3, {200, 200});
         }},
    };
    for (const auto& [what, press] : presses) {
        LoadAsset("Start");
        // Half a second is far short of the 7.5 s the scene lasts untouched, so reaching the menu
        // can only come from the press.
        RunSeconds(0.5f);
        press();
        RunFrames(3);
        // Both releases run in every round, whichever press was made, because a button or finger
        // left down would carry over into the next round's scene.
        Input::SetMouseButton(0, false);
        Input::EndTouch(3);
        EXPECT_EQ(Active(), "Menu") << what;
        RunFrames(2);
    }
}
