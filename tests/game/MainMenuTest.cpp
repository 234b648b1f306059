/*
 * Drives the main menu scene through its methods and through virtual navigation buttons, and
 * checks what it shows, stores and loads next. Each test prepares saves, preferences or device
 * values first and then calls Menu(), which loads the scene anew so that its start-up code sees
 * them. MenuKeys adds key taps and a look at the focus. SaveProblem adds whole saves that can be
 * spoiled, for the dialog that stands between Continue and a save that does not load. Scene
 * changes are read from PendingLoad() while no frame has run, and from the active scene
 * afterwards.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/AtomicFile.h"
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
#include "game/SavedWorld.h"
#include "support/SaveFiles.h"
#include "support/SceneFixture.h"
#include "world/Year.h"

class MainMenuScene : public SceneFixture {
protected:
    // Each call loads the scene again, as a new visit to the menu would. References from an
    // earlier call belong to the scene before, which is why the tests take a fresh one after
    // changing a save or preference.
    MainMenu& Menu() {
        LoadAsset("Menu");
        RunFrames(1);
        return *scene().FindObjectOfType<MainMenu>();
    }
    void TearDown() override {
        // The overrides are static and would make later tests see a weak device. An empty optional
        // takes them off.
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
    // The save made after the first visit is noticed by loading the menu again.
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
    // No frame has run since NewGame(), so the load is still waiting and can be read by name.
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
    // The fallback is 1, so a missing key would fail as well: Continue has to leave a 0.
    EXPECT_EQ(Preferences::GetInt("Tutorial", 1), 0) << "continue clears the tutorial flag";
}

TEST_F(MainMenuScene, weakDevicesAreWarned) {
    struct Case {
        int mb, cores;
        bool weak;
    };
    // Both conditions must hold. 3000 MB with 8 cores passes on its cores, and 4000 MB with 2
    // cores passes on its memory. The memory limit is exact, as 3999 is weak and 4000 is not.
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
    // The pictures do not follow the order of the months: 2 and 4 share picture 3, 5 has picture 2
    // and 8 has picture 1. Months 11 and 0 share picture 0, so that group runs across the turn of
    // the year.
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
    // Runs a frame with the button down and one with it up, so two taps in a row count as two
    // presses and the menu has reacted by the time this returns.
    void Tap(const char* button) {
        Input::SetButton(InputSource::Script, button, true);
        RunFrames(1);
        Input::SetButton(InputSource::Script, button, false);
        RunFrames(1);
    }
    // An empty string means that nothing has the focus, as before the first key press.
    std::string Focused() {
        Selectable* s = UiSystem::focusedSelectable();
        return s ? s->gameObject().name : "";
    }
};

TEST_F(MenuKeys, arrowsMoveAHighlightSubmitPressesAndANewGameOverASaveAsksFirst) {
    SavePackage::Save("money", 5, "Player");
    MainMenu& menu = Menu();
    // A fresh menu opens with the tutorial invitation. It is put away so that the arrows reach the
    // buttons behind it.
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
    // Which button gets the focus first is left open, so the loop moves left until it is on "Yes".
    // It ends only as long as NavigateLeft can reach "Yes" from there.
    Tap("NavigateDown");
    while (Focused() != "Yes") Tap("NavigateLeft");
    Tap("Submit");
    EXPECT_FALSE(SavePackage::FileExists("Player.json")) << "confirmed: the save goes";
    // Tap() has run two frames, so the load is done and the scene itself can be checked.
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Game");
}

TEST_F(MenuKeys, theLanguageInUseIsMarkedAndNotNowIsRemembered) {
    MainMenu& menu = Menu();
    // Scene::Find skips hidden objects and the mark of the unused language is hidden, so the
    // visible button is found first and the mark through its transform.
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
    // The content is no real picture: the test only asks whether the file is still there.
    std::ofstream(textures + "/Grass.png") << "png";
    MainMenu& menu = Menu();
    menu.AskResetTextures();
    EXPECT_TRUE(menu.resetTexturesConfirm->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(textures + "/Grass.png"));
    // Pressing the button in the scene, not calling a method of the menu, also checks how the
    // button is wired.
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
    // The folder is still unusable on this second visit, so the notice stays away because it was
    // given, not because the trouble is over.
    EXPECT_FALSE(Menu().dataFolderNotice->gameObject().activeSelf()) << "told once, not on every visit";
    // The checks above do not end the test when they fail, so the path is put back either way.
    Paths::SetPersistentDataPath(dataDir());
}

// Continue over a saved game that cannot be loaded.
class SaveProblem : public MenuKeys {
protected:
    /// One whole save under the device's password, telling itself apart by its money.
    void SaveWorld(int money, int version = kSaveFormatVersion) {
        // The writes between BeginSave() and CommitSave() make up one save. The save that was
        // current before becomes the backup: after SaveWorld(5) and SaveWorld(7), 7 is in front
        // and 5 behind it.
        SavePackage::BeginSave();
        SavePackage::Save("money", money, "Player");
        SavePackage::Save("count", 0, "Items");
        SavePackage::Save("count", 0, "JunkyardCars");
        SavePackage::Save(kSaveFormatKey, version, kSaveFormatRoot);
        // A failed ASSERT leaves only this helper, not the calling test, and compiles only while
        // the helper returns void.
        ASSERT_TRUE(SavePackage::CommitSave());
        Preferences::SetInt("GameStarted", 1);
    }
    void FlipAByte(const std::string& root) {
        // The root must have a current file, because the result of Read() is dereferenced
        // unchecked.
        std::string b = *AtomicFile::Read(CurrentSaveFile(root));
        // Flipping one bit in the middle keeps the length, so only a check of the content can
        // notice the damage.
        b[b.size() / 2] ^= 1;
        AtomicFile::Write(CurrentSaveFile(root), b);
    }
    /// The money of the current save, read as the game would.
    int SavedMoney() { return SavePackage::Load<int>("money", "Player"); }
};

TEST_F(SaveProblem, eachKindOfDamageIsToldInBothLanguagesAndTheGameDoesNotStart) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        int language;
        const char* told;
    };
    auto flipped = [this] { FlipAByte("Player"); };
    // Cuts "Items" to a third of its length while "Player" stays whole, so the check has to look
    // beyond the player's file.
    auto truncated = [] {
        const std::string b = *AtomicFile::Read(CurrentSaveFile("Items"));
        AtomicFile::Write(CurrentSaveFile("Items"), b.substr(0, b.size() / 3));
    };
    auto deleted = [] { std::filesystem::remove(CurrentSaveFile("Player")); };
    // Written elsewhere: the device's own password does not open it.
    auto otherDevice = [this] {
        // The password is switched for one save and then set back, so the menu reads with the
        // device's own password and cannot open what was written.
        SavePackage::Configure({"another device"});
        SaveWorld(9);
        SavePackage::Configure(SaveSettings::Device());
    };
    // This save is whole and readable. Only its version, one above the current one, keeps it from
    // loading, and the message differs from the one for damage.
    auto newer = [this] { SaveWorld(9, kSaveFormatVersion + 1); };
    const std::vector<Case> cases = {
        {"flipped byte", flipped, 1, "Your saved game is damaged and cannot be loaded."},
        {"flipped byte", flipped, 0, "Сохранённая игра повреждена и не может быть загружена."},
        {"truncated", truncated, 1, "is damaged"},
        {"truncated", truncated, 0, "повреждена"},
        {"root deleted", deleted, 1, "is damaged"},
        {"root deleted", deleted, 0, "повреждена"},
        {"another device", otherDevice, 1, "is damaged"},
        {"another device", otherDevice, 0, "повреждена"},
        {"newer version", newer, 1,
         "Your saved game was written by a newer version of the game, and this version cannot load it."},
        {"newer version", newer, 0, "более новой версией игры"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.language == 0 ? ", Russian" : ", English"));
        // Every case starts from a single intact save, so that nothing spoiled in the case before
        // remains.
        SavePackage::DeleteAll();
        SaveWorld(5);
        c.spoil();
        // Stored before Menu(), since the language is taken up when the scene loads.
        Preferences::SetInt("languageIndex", c.language);
        MainMenu& menu = Menu();
        EXPECT_FALSE(menu.saveProblem->activeSelf()) << "nothing is said before Continue";
        // This holds for the deleted "Player" root too, so the button cannot depend on that one
        // file alone.
        EXPECT_TRUE(menu.continueButton->activeSelf()) << "the way to the message and the backup is open";
        menu.Continue();
        ASSERT_TRUE(menu.saveProblem->activeSelf());
        EXPECT_THAT(menu.saveProblemText->text, ::testing::HasSubstr(c.told));
        EXPECT_EQ(SceneManager::PendingLoad(), "") << "the game does not start on a save that does not load";
        EXPECT_FALSE(menu.loadingScreen->activeSelf());
    }
}

TEST_F(SaveProblem, theBackupIsOfferedByKeysAndMakesContinueWork) {
    SaveWorld(5);
    SaveWorld(7);
    // Only the save with 7 is damaged. The one with 5 is the backup and still loads.
    FlipAByte("Player");
    MainMenu& menu = Menu();
    menu.Continue();
    ASSERT_TRUE(menu.saveProblem->activeSelf());
    EXPECT_TRUE(menu.loadBackupButton->activeSelf());
    EXPECT_THAT(menu.saveProblemText->text, ::testing::HasSubstr("you can load that one instead"));
    EXPECT_EQ(CheckSavedWorld().state, SavedWorldState::Damaged) << "looking at the backup left the save in front";

    RunFrames(1);
    Tap("NavigateDown");
    // The loop after this check moves left until "Load backup" has the focus, so that button must
    // stay reachable with NavigateLeft.
    EXPECT_THAT(Focused(), ::testing::AnyOf("Load backup", "New game", "Close"))
        << "only the dialog's buttons are reachable";
    while (Focused() != "Load backup") Tap("NavigateLeft");
    Tap("Submit");
    EXPECT_EQ(SceneManager::ActiveScene()->name(), "Game");
    EXPECT_EQ(SavedMoney(), 5) << "the save before the damaged one is the current save";
}

TEST_F(SaveProblem, aBackupThatIsDamagedTooIsRefusedAndTheOrderOfTheSavesIsKept) {
    SaveWorld(5);
    SaveWorld(7);
    // RestoreBackup() swaps the two saves, which lets the test damage both. "Player" is spoiled in
    // 7, the swap brings 5 to the front, "Items" is spoiled there, and the second swap puts 7 in
    // front again.
    FlipAByte("Player");
    ASSERT_TRUE(SavePackage::RestoreBackup());
    FlipAByte("Items");
    ASSERT_TRUE(SavePackage::RestoreBackup());
    MainMenu& menu = Menu();
    menu.Continue();
    ASSERT_TRUE(menu.saveProblem->activeSelf());
    EXPECT_FALSE(menu.loadBackupButton->activeSelf());
    EXPECT_THAT(menu.saveProblemText->text, ::testing::HasSubstr("cannot be loaded either"));

    // The button is hidden, but the method can still be called, so it has to check the backup
    // itself and refuse.
    menu.LoadBackup();  // as an old dialog's button would
    EXPECT_EQ(SceneManager::PendingLoad(), "");
    EXPECT_TRUE(menu.saveProblem->activeSelf());
    // Only the save with 7 has a damaged "Player". Had the refused attempt left the saves swapped,
    // "Items" would be named here.
    EXPECT_EQ(SavePackage::DamagedRoots(), std::vector<std::string>{"Player"}) << "the later save stays in front";

    Tap("Cancel");
    EXPECT_FALSE(menu.saveProblem->activeSelf()) << "Escape or B closes the dialog";
}

TEST_F(SaveProblem, withoutABackupOnlyANewGameOrClosingIsOffered) {
    SavePackage::DeleteAll();  // a new game: its empty save is the backup of the first real one
    SaveWorld(5);
    FlipAByte("Player");
    MainMenu& menu = Menu();
    menu.Continue();
    EXPECT_FALSE(menu.loadBackupButton->activeSelf());
    EXPECT_THAT(menu.saveProblemText->text, ::testing::HasSubstr("There is no earlier save."));
    // This way out of the dialog leads to the same question as New game over an intact save.
    menu.NewGameInstead();
    EXPECT_FALSE(menu.saveProblem->activeSelf());
    EXPECT_TRUE(menu.newGameConfirm->activeSelf()) << "the damaged save is not wiped without asking";
}

TEST_F(SaveProblem, theDialogOpensWhenTheGameSceneSendsThePlayerBack) {
    SaveWorld(5);
    SaveWorld(7);
    FlipAByte("Player");
    EXPECT_FALSE(Menu().saveProblem->activeSelf()) << "the menu at start-up waits for Continue";
    // An empty scene named "Game" is enough, because the menu opens the dialog by itself only when
    // it is entered from a scene of that name.
    LoadText(R"({"objects": []})", "Game");
    RunFrames(1);
    MainMenu& menu = Menu();
    EXPECT_TRUE(menu.saveProblem->activeSelf());
    EXPECT_TRUE(menu.loadBackupButton->activeSelf());

    // An intact save that the player left from the pause menu says nothing.
    SaveWorld(8);
    // The same way back as above, but now the current save loads, so coming from "Game" alone does
    // not open the dialog.
    LoadText(R"({"objects": []})", "Game");
    EXPECT_FALSE(Menu().saveProblem->activeSelf());
}
