// Saving on the way out of the game scene: "Save and exit" in the pause menu and the window's
// close button, with a save that lands and one that fails.
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "game/SaveLoadManager.h"
#include "game/SaveOnExit.h"
#include "game/SavedWorld.h"
#include "player/PlayerStats.h"
#include "support/SceneFixture.h"

// Each test plays the real game scene, leaves it one way or another, and compares the live player
// with what the save on disk holds.
class SaveOnExitScene : public SceneFixture {
protected:
    // Both flags are cleared before any scene loads, since the tutorial flag alone decides whether
    // leaving saves at all.
    void SetUp() override {
        SceneFixture::SetUp();
        Preferences::SetInt("GameStarted", 0);
        Preferences::SetInt("Tutorial", 0);
    }
    // The failure hook is static, so one left installed would make saves fail in later tests too.
    void TearDown() override {
        SavePackage::SetFailureHook(nullptr);
        SceneFixture::TearDown();
    }
    SaveOnExit& Play() {
        LoadAsset("Game");
        RunFrames(2);
        return *scene().FindObjectOfType<SaveOnExit>();
    }
    PlayerStats& Player() { return *scene().Find("Player")->GetComponent<PlayerStats>(); }
    GameManager& Manager() { return *scene().Find("GameManager")->GetComponent<GameManager>(); }
    // The path is relative to the pause menu. A missing object ends only this helper, not the test
    // that called it, and the frame afterwards lets the press take effect.
    void Press(const std::string& path) {
        Object* o = scene().Find("Canvas/Pause menu/" + path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<Button>()->Press();
        RunFrames(1);
    }
    // Reads the save and not the live player, so a test can tell money that was saved from money
    // that was only held.
    int SavedMoney() { return SavePackage::Load<int>("money", "Player"); }
};

TEST_F(SaveOnExitScene, saveAndExitLandsASaveAndReturnsToTheMenu) {
    Play();
    Player().money = 1234;
    Manager().ShowPauseMenu(true);
    Press("Save and exit");
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Menu");
    EXPECT_EQ(CheckSavedWorld().state, SavedWorldState::Intact);
    EXPECT_EQ(SavedMoney(), 1234);
    EXPECT_EQ(Preferences::GetInt("GameStarted", 0), 1);
    // Leaving for the menu must not count as quitting. The request that follows comes from the
    // menu scene and is granted without a frame in between.
    EXPECT_FALSE(app_->quitting());
    Application::RequestQuit();
    EXPECT_TRUE(app_->quitting()) << "the menu quits at once";
}

TEST_F(SaveOnExitScene, aFailingSaveAsksWhetherToLeaveWithoutItAndKeepsTheLastSave) {
    SaveOnExit& exit = Play();
    Player().money = 1111;
    ASSERT_TRUE(scene().Find("GameManager")->GetComponent<SaveLoadManager>()->Save());
    Player().money = 2222;
    // Returning true fails the save at that step. The hook stays in place for the rest of the
    // test, so 2222 never lands and the 1111 saved above must still be there at the end.
    SavePackage::SetFailureHook([](std::string_view step) { return step == "switch"; });

    Manager().ShowPauseMenu(true);
    Press("Save and exit");
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Game") << "nothing was saved: the player is asked";
    ASSERT_TRUE(exit.failedQuestion->activeSelf());
    EXPECT_EQ(exit.leaveLabel->text, "Exit to menu without saving");
    EXPECT_THAT(exit.failedText->text, ::testing::HasSubstr("could not be saved"));
    // Only the question's buttons can be reached, not the pause menu's rows drawn after it.
    for (const char* key : {"NavigateDown", "NavigateDown", "NavigateRight"}) {
        // Each key is released for a frame, so the second NavigateDown counts as a new press.
        Input::SetButton(InputSource::Script, key, true);
        RunFrames(1);
        Input::SetButton(InputSource::Script, key, false);
        RunFrames(1);
        Selectable* focused = UiSystem::focusedSelectable();
        ASSERT_NE(focused, nullptr);
        EXPECT_THAT(focused->gameObject().name, ::testing::AnyOf("Leave", "Stay")) << key;
    }
    Press("Save failed/Stay");
    EXPECT_FALSE(exit.failedQuestion->activeSelf());
    EXPECT_TRUE(Manager().paused()) << "staying is back in the pause menu";

    // The close button while playing: the pause menu opens with the question, in Russian here.
    Manager().ShowPauseMenu(false);
    // The language changes while the scene is already running, so the texts must be chosen when
    // the question is shown and not when the scene loads.
    Preferences::SetInt("languageIndex", 0);
    Application::RequestQuit();
    RunFrames(1);
    // The failed save holds the quit back until the player answers.
    EXPECT_FALSE(app_->quitting());
    EXPECT_TRUE(Manager().paused());
    ASSERT_TRUE(exit.failedQuestion->activeSelf());
    EXPECT_EQ(exit.leaveLabel->text, "Выйти без сохранения");
    EXPECT_THAT(exit.failedText->text, ::testing::HasSubstr("Не удалось сохранить игру"));
    // Leave follows the way out that was asked for: after the close button it quits the program,
    // where after "Save and exit" its label offered the menu.
    Press("Save failed/Leave");
    EXPECT_TRUE(app_->quitting());
    EXPECT_EQ(SavedMoney(), 1111) << "the last save that landed is the game";
}

TEST_F(SaveOnExitScene, theCloseButtonSavesFirstAndTheTutorialQuitsAtOnceWritingNothing) {
    Play();
    Player().money = 4321;
    Application::RequestQuit();
    EXPECT_TRUE(app_->quitting());
    EXPECT_EQ(SavedMoney(), 4321);

    // Runs the fixture's steps by hand to start over within one test, so the save just made cannot
    // satisfy or spoil the last check. The tutorial flag must be set after SetUp, which clears it,
    // and before Play loads the scene.
    TearDown();
    SetUp();
    Preferences::SetInt("Tutorial", 1);
    Play();
    Application::RequestQuit();
    EXPECT_TRUE(app_->quitting());
    EXPECT_FALSE(SavePackage::FileExists("Player.json"));
}
