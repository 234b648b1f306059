#include "engine/core/SceneManager.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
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
