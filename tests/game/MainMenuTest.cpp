#include <filesystem>
#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/LocalizationManager.h"
#include "game/MainMenu.h"
#include "support/SceneFixture.h"
#include "world/Year.h"

class MainMenuScene : public SceneFixture {
protected:
    MainMenu& Menu() {
        LoadAsset("Menu");
        RunFrames(1);
        return *scene().FindObjectOfType<MainMenu>();
    }
    void TearDown() override {
        DeviceInfo::OverrideSystemMemory(std::nullopt);
        DeviceInfo::OverrideProcessorCount(std::nullopt);
        SceneFixture::TearDown();
    }
};

TEST_F(MainMenuScene, continueIsShownOnlyWhenThereIsASavedPlayer) {
    MainMenu& menu = Menu();
    EXPECT_FALSE(menu.continueButton->activeSelf());
    EXPECT_EQ(menu.gameVersion->text, OUTSKIRTS_VERSION);
    EXPECT_FALSE(menu.screen->activeSelf()) << "the splash goes at once on computers";

    SavePackage::Save("money", 1000, "Player");
    MainMenu& again = Menu();
    EXPECT_TRUE(again.continueButton->activeSelf());
}

TEST_F(MainMenuScene, newGameWipesTheSaveAndLoadsTheGame) {
    SavePackage::Save("money", 5, "Player");
    Preferences::SetInt("GameStarted", 1);
    Preferences::SetInt("Tutorial", 1);
    MainMenu& menu = Menu();
    menu.NewGame();
    EXPECT_FALSE(SavePackage::FileExists("Player.json"));
    EXPECT_EQ(Preferences::GetInt("GameStarted", -1), 0);
    EXPECT_EQ(Preferences::GetInt("Tutorial", -1), 0);
    EXPECT_TRUE(menu.loadingScreen->activeSelf());
    EXPECT_EQ(SceneManager::PendingLoad(), "Game");
}

TEST_F(MainMenuScene, theTutorialSetsItsFlagsAndItsInvitationStaysHiddenAfterwards) {
    MainMenu& menu = Menu();
    EXPECT_TRUE(menu.tutorialScreen->activeSelf());
    menu.Tutorial();
    EXPECT_EQ(Preferences::GetInt("Tutorial", 0), 1);
    EXPECT_EQ(Preferences::GetInt("TutorialCompleted", 0), 1);
    MainMenu& again = Menu();
    EXPECT_FALSE(again.tutorialScreen->activeSelf());
    again.Continue();
    EXPECT_EQ(Preferences::GetInt("Tutorial", 1), 0) << "continue clears the tutorial flag";
}

TEST_F(MainMenuScene, weakDevicesAreWarned) {
    struct Case {
        int mb, cores;
        bool weak;
    };
    for (Case c : {Case{3000, 8, false}, Case{3000, 4, true}, Case{3999, 2, true}, Case{4000, 2, false}}) {
        EXPECT_EQ(MainMenu::IsWeakDevice(c.mb, c.cores), c.weak) << c.mb << " MB, " << c.cores << " cores";
    }
    DeviceInfo::OverrideSystemMemory(3000);
    DeviceInfo::OverrideProcessorCount(4);
    EXPECT_TRUE(Menu().notSupportedScreen->activeSelf());
}

TEST_F(MainMenuScene, theLogoFollowsTheSavedMonth) {
    struct Case {
        int month;
        int picture;
    };
    for (Case c : {Case{4, 3}, Case{5, 2}, Case{11, 0}, Case{0, 0}, Case{8, 1}, Case{2, 3}}) {
        Year y;
        y.currentMonth = c.month;
        SavePackage::Save("year", y, "globalTime");
        MainMenu& menu = Menu();
        ASSERT_EQ(menu.logos.size(), 4u);
        EXPECT_EQ(menu.logo->sprite, menu.logos[c.picture]) << "month " << c.month;
    }
}

// The menu as a keyboard or gamepad player uses it, through the virtual navigation buttons.
class MenuKeys : public MainMenuScene {
protected:
    void Tap(const char* button) {
        Input::SetButton(InputSource::Script, button, true);
        RunFrames(1);
        Input::SetButton(InputSource::Script, button, false);
        RunFrames(1);
    }
    std::string Focused() {
        Selectable* s = UiSystem::focusedSelectable();
        return s ? s->gameObject().name : "";
    }
};

TEST_F(MenuKeys, arrowsMoveAHighlightSubmitPressesAndANewGameOverASaveAsksFirst) {
    SavePackage::Save("money", 5, "Player");
    MainMenu& menu = Menu();
    menu.tutorialScreen->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(Focused(), "");
    Tap("NavigateDown");
    EXPECT_EQ(Focused(), "Continue") << "the first press lands on the top button";
    Tap("NavigateDown");
    EXPECT_EQ(Focused(), "New game");
    EXPECT_EQ(UiSystem::focusedSelectable()->state(), Selectable::State::Highlighted);
    Tap("Submit");
    ASSERT_TRUE(menu.newGameConfirm->activeSelf()) << "a save would be lost: the menu asks";
    EXPECT_TRUE(SavePackage::FileExists("Player.json"));
    Tap("NavigateDown");
    EXPECT_THAT(Focused(), ::testing::AnyOf("Yes", "No")) << "only the question's buttons are reachable";
    Tap("NavigateUp");
    EXPECT_THAT(Focused(), ::testing::AnyOf("Yes", "No"));
    Tap("Cancel");
    EXPECT_FALSE(menu.newGameConfirm->activeSelf()) << "Escape or B backs out";
    EXPECT_TRUE(SavePackage::FileExists("Player.json"));

    menu.AskNewGame();
    RunFrames(1);
    Tap("NavigateDown");
    while (Focused() != "Yes") Tap("NavigateLeft");
    Tap("Submit");
    EXPECT_FALSE(SavePackage::FileExists("Player.json")) << "confirmed: the save goes";
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Game");
}

TEST_F(MenuKeys, theLanguageInUseIsMarkedAndNotNowIsRemembered) {
    MainMenu& menu = Menu();
    Object* ru = &scene().Find("Canvas/Language/Русский")->transform().Find("Mark")->gameObject();
    Object* en = &scene().Find("Canvas/Language/English")->transform().Find("Mark")->gameObject();
    EXPECT_FALSE(ru->activeSelf());
    EXPECT_TRUE(en->activeSelf());
    scene().FindObjectOfType<LocalizationManager>()->ChangeLanguage(0);
    RunFrames(1);
    EXPECT_TRUE(ru->activeSelf());
    EXPECT_FALSE(en->activeSelf());

    EXPECT_EQ(scene().Find("Canvas/Website"), nullptr) << "no web address of our own: no button";
    ASSERT_TRUE(menu.tutorialScreen->activeSelf());
    menu.DismissTutorial();
    EXPECT_FALSE(Menu().tutorialScreen->activeSelf()) << "not offered again";
}

TEST_F(MenuKeys, resetTexturesAsksBeforeDeleting) {
    const std::string textures = dataDir() + "/Textures";
    std::filesystem::create_directories(textures);
    std::ofstream(textures + "/Grass.png") << "png";
    MainMenu& menu = Menu();
    menu.AskResetTextures();
    EXPECT_TRUE(menu.resetTexturesConfirm->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(textures + "/Grass.png"));
    scene().Find("Canvas/Reset textures question/Yes")->GetComponent<Button>()->Press();
    EXPECT_FALSE(std::filesystem::exists(textures + "/Grass.png"));
    EXPECT_FALSE(menu.resetTexturesConfirm->activeSelf());
}

TEST_F(MenuKeys, anUnwritableDataFolderIsToldInTheMenu) {
    // Under a plain file no folder can be made, whoever runs the test.
    std::ofstream(dataDir() + "/file") << "not a folder";
    const std::string unusable = dataDir() + "/file/data";
    Paths::SetPersistentDataPath(unusable);
    MainMenu& menu = Menu();
    EXPECT_TRUE(menu.dataFolderNotice->gameObject().activeSelf());
    EXPECT_THAT(menu.dataFolderNotice->text, ::testing::HasSubstr(unusable));
    EXPECT_FALSE(Menu().dataFolderNotice->gameObject().activeSelf()) << "told once, not on every visit";
    Paths::SetPersistentDataPath(dataDir());
}
