/*
 * Runs the main menu: Start decides which panels and buttons show, and the button methods lead
 * into the game scene or a dialog. Continue checks the saved world first and opens the
 * save-problem dialog instead of loading when it is damaged or too new. From there the player can
 * load the backup, which swaps the two saves and goes through Continue again, or begin a new game.
 * The "Tutorial" preference records which kind of game was chosen, and Start reads it when the
 * player returns.
 */
#include "game/MainMenu.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Cursor.h"
#include "engine/save/SavePackage.h"
#include "engine/ui/Image.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Text.h"
#include "game/LocalizationManager.h"
#include "world/Year.h"

void MainMenu::Fields(FieldVisitor& f) {
    f("gameVersion", gameVersion)("loadingScreen", loadingScreen)("notSupportedScreen", notSupportedScreen);
    f("tutorialScreen", tutorialScreen)("continueButton", continueButton)("screen", screen);
    f("logos", logos)("logo", logo)("newGameConfirm", newGameConfirm)("resetTexturesConfirm", resetTexturesConfirm);
    f("dataFolderNotice", dataFolderNotice)("saveProblem", saveProblem)("saveProblemText", saveProblemText);
    f("loadBackupButton", loadBackupButton);
}

// Both limits must be met: 3999 MB with 4 cores counts as weak, but 4000 MB with 4 cores or 3999
// MB with 5 does not.
bool MainMenu::IsWeakDevice(int memoryMb, int cores) { return memoryMb < 4000 && cores <= 4; }

// Month 11 wraps round to join 0 and 1. Months 2 to 4 give logo 3, 5 to 7 give logo 2, and the
// rest give logo 1.
int MainMenu::LogoForMonth(int month) {
    if (month == 11 || month <= 1) return 0;
    if (month <= 4) return 3;
    if (month <= 7) return 2;
    return 1;
}

void MainMenu::Start() {
    if (Text* t = gameVersion.get()) t->text = Application::version();
    if (notSupportedScreen && IsWeakDevice(DeviceInfo::systemMemorySize(), DeviceInfo::processorCount()))
        notSupportedScreen->SetActive(true);
    // A saved game whose "Player" root is gone still shows Continue: it leads to the dialog that
    // tells the damage and offers the backup, which would otherwise be out of reach.
    if (continueButton && !SavePackage::FileExists("Player.json") && Preferences::GetInt("GameStarted", 0) == 0)
        continueButton->SetActive(false);
    if (tutorialScreen &&
        (Preferences::GetInt("TutorialCompleted", 0) == 1 || Preferences::GetInt("TutorialDismissed", 0) == 1))
        tutorialScreen->SetActive(false);
    // Android keeps the splash for some seconds through a routine; elsewhere it is hidden at once.
    if (Platform::Current() == RuntimePlatform::Android)
        StartRoutine(HideSplashLater(Random::Range(6, 8)));
    else if (screen)
        screen->SetActive(false);
    // Comes before the logo and the saved-world check below, which work on the saved data.
    SavePackage::Configure(SaveSettings::Device());
    PickSeasonalLogo();
    TellUnwritableDataFolder();
    // The game scene sends the player back here when the saved world did not load at its first frame.
    if (SceneManager::PreviousScene() == "Game" && Preferences::GetInt("Tutorial", 0) == 0)
        ShowSaveProblem(CheckSavedWorld());
    Cursor::SetLocked(false);
    Cursor::SetVisible(true);
}

void MainMenu::Update() {
    if (Input::GetButtonDown("Cancel")) CloseQuestions();
}

void MainMenu::TellUnwritableDataFolder() {
    static bool told = false;  // once per run, not on every return to the menu
    Text* notice = dataFolderNotice.get();
    if (!notice || told) return;
    namespace fs = std::filesystem;
    const fs::path probe = Paths::InData(".write-test");
    std::error_code ec;
    // Creating a file is the test itself. The temporary stream closes at the end of this
    // statement, so the probe is no longer open when it is removed.
    bool writable = static_cast<bool>(std::ofstream(probe));
    fs::remove(probe, ec);
    if (writable) return;
    // Set only after a failure, so a folder that passed is tested again on the next return to the
    // menu.
    told = true;
    const bool russian = Preferences::GetInt("languageIndex", 1) == 0;
    notice->text = (russian ? "Папка данных недоступна для записи: " : "The data folder cannot be written: ") +
                   Paths::persistentDataPath() +
                   (russian ? "\nНастройки и сохранения не будут записаны." : "\nSettings and saves will not be kept.");
    notice->gameObject().SetActive(true);
    Log::Error("The data folder {} cannot be written", Paths::persistentDataPath());
}

Routine MainMenu::HideSplashLater(int seconds) {
    co_await Wait::Seconds(seconds);
    // The reference is tested after the wait, since the object may have gone in the meantime.
    if (screen) screen->SetActive(false);
}

void MainMenu::PickSeasonalLogo() {
    // Without a stored game time there is no month to go by, and the logo keeps its sprite.
    if (!SavePackage::FileExists("globalTime.json")) return;
    const Year year = SavePackage::Load<Year>("year", "globalTime");
    const int i = LogoForMonth(year.currentMonth);
    // A list too short for the month leaves the sprite alone: month 3 asks for index 3 and so
    // needs four logos.
    if (logo && i < static_cast<int>(logos.size()) && logos[i]) logo->sprite = logos[i];
}

void MainMenu::ShowLoading() {
    if (loadingScreen) loadingScreen->SetActive(true);
}

void MainMenu::Continue() {
    if (gameObject().scene().name() != "Menu") return;
    // A save that cannot be loaded ends here with the dialog open, before the loading screen
    // appears or the scene changes.
    if (ShowSaveProblem(CheckSavedWorld())) return;
    ShowLoading();
    SceneManager::LoadScene("Game");
    Preferences::SetInt("Tutorial", 0);
    Preferences::Save();
}

// Deletes the saved game without asking; AskNewGame is the way in that puts the question first.
// Clearing "GameStarted" as well matters because Start shows Continue when either that flag or the
// player's save file is present.
void MainMenu::NewGame() {
    if (gameObject().scene().name() != "Menu") return;
    ShowLoading();
    SavePackage::DeleteAll();
    Preferences::SetInt("GameStarted", 0);
    Preferences::SetInt("Tutorial", 0);
    Preferences::Save();
    SceneManager::LoadScene("Game");
}

void MainMenu::Tutorial() {
    ShowLoading();
    SceneManager::LoadScene("Game");
    Preferences::SetInt("Tutorial", 1);
    // Set on entering the tutorial, not on finishing it, so Start hides the tutorial offer from
    // now on even if the player leaves halfway.
    Preferences::SetInt("TutorialCompleted", 1);
    Preferences::Save();
}

void MainMenu::ResetTextures() {
    namespace fs = std::filesystem;
    const fs::path folder = Paths::InData("Textures");
    std::error_code ec;
    // With the error code passed in, a missing folder is no exception: there is simply nothing to
    // reset.
    if (!fs::is_directory(folder, ec)) return;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // Only files directly in the folder are deleted; subfolders and their contents stay. One
        // failed deletion is logged and the loop goes on.
        if (!entry.is_regular_file()) continue;
        fs::remove(entry.path(), ec);
        if (ec) Log::Error("Cannot delete {}: {}", entry.path().string(), ec.message());
    }
}

void MainMenu::Exit() { Application::Quit(); }

void MainMenu::AskNewGame() {
    // The question is asked only when there is a saved player to lose. With no such file, or no
    // dialog set, the new game starts directly.
    if (newGameConfirm && SavePackage::FileExists("Player.json"))
        newGameConfirm->SetActive(true);
    else
        NewGame();
}

void MainMenu::AskResetTextures() {
    if (resetTexturesConfirm)
        resetTexturesConfirm->SetActive(true);
    else
        ResetTextures();
}

void MainMenu::CloseQuestions() {
    // The list holds pointers to the fields themselves. Closing a dialog that is already hidden or
    // unset does no harm, so callers need not know which one is open.
    for (Ref<Object>* q : {&newGameConfirm, &resetTexturesConfirm, &saveProblem})
        if (Object* o = q->get()) o->SetActive(false);
}

// ---- a saved game that cannot be loaded ------------------------------------------------------

std::string MainMenu::SaveProblemMessage(SavedWorldState state, bool hasBackup, bool backupLoads) {
    const std::string why =
        state == SavedWorldState::Newer
            ? LocalizationManager::Choose(
                  "Сохранённая игра записана более новой версией игры, и эта версия не может её загрузить.",
                  "Your saved game was written by a newer version of the game, and this version cannot load it.")
            : LocalizationManager::Choose("Сохранённая игра повреждена и не может быть загружена.",
                                          "Your saved game is damaged and cannot be loaded.");
    // The order of the tests matters: a backup that loads is offered, one that merely exists is
    // reported as unusable, and otherwise the text says there is none.
    const std::string backup =
        backupLoads ? LocalizationManager::Choose("Предыдущее сохранение в порядке: можно загрузить его.",
                                                  "The save before it is intact: you can load that one instead.")
        : hasBackup ? LocalizationManager::Choose("Предыдущее сохранение тоже не загружается.",
                                                  "The save before it cannot be loaded either.")
                    : LocalizationManager::Choose("Более раннего сохранения нет.", "There is no earlier save.");
    return why + "\n" + backup;
}

// The backup is judged by the same check as the save: swapped in front, checked, swapped back.
// A new game leaves an empty save, which is the backup of the first real one: no earlier save.
bool MainMenu::BackupLoads(bool& exists) {
    exists = false;
    if (!SavePackage::HasBackup() || !SavePackage::RestoreBackup()) return false;
    // From here the backup stands in the save's place, so nothing may return before the second
    // swap below. An empty package leaves `exists` false and skips the check.
    exists = !SavePackage::Roots().empty();
    const bool loads = exists && CheckSavedWorld().state == SavedWorldState::Intact;
    if (!SavePackage::RestoreBackup()) Log::Error("The saved game could not be put back in front of its backup");
    return loads;
}

bool MainMenu::ShowSaveProblem(const SavedWorldCheck& check) {
    // False tells the caller to carry on; true means that the dialog has taken over.
    if (check.state != SavedWorldState::Damaged && check.state != SavedWorldState::Newer) return false;
    bool hasBackup = false;
    const bool backupLoads = BackupLoads(hasBackup);
    if (Text* t = saveProblemText.get()) t->text = SaveProblemMessage(check.state, hasBackup, backupLoads);
    // The button follows the result of the trial, so it is offered only for a backup that passed
    // the check.
    if (Object* b = loadBackupButton.get()) b->SetActive(backupLoads);
    if (Object* o = saveProblem.get()) o->SetActive(true);
    return true;
}

void MainMenu::LoadBackup() {
    // If the swap fails, the current save is still in front, and the dialog is filled in again for
    // it.
    if (!SavePackage::RestoreBackup()) {
        ShowSaveProblem(CheckSavedWorld());
        return;
    }
    const SavedWorldCheck backup = CheckSavedWorld();
    if (backup.state == SavedWorldState::Intact) {
        Log::Info("The backup save is the current save now");
        CloseQuestions();
        // Continue repeats the check, now on the swapped-in save, and then loads the game scene.
        Continue();
        return;
    }
    // Neither loads: the later save goes back in front, so nothing the player had is reordered.
    SavePackage::RestoreBackup();
    // Read after swapping back, so the message describes the player's later save, not the backup.
    // A state other than Newer is worded as damage.
    const SavedWorldState state = CheckSavedWorld().state;
    if (Text* t = saveProblemText.get())
        t->text = SaveProblemMessage(state == SavedWorldState::Newer ? state : SavedWorldState::Damaged, true, false);
    if (Object* b = loadBackupButton.get()) b->SetActive(false);
}

void MainMenu::NewGameInstead() {
    // Closing comes first: AskNewGame may open its own confirmation, which CloseQuestions would
    // hide again.
    CloseQuestions();
    AskNewGame();
}

void MainMenu::DismissTutorial() {
    if (tutorialScreen) tutorialScreen->SetActive(false);
    // Kept apart from "TutorialCompleted", though Start hides the offer for either one.
    Preferences::SetInt("TutorialDismissed", 1);
    Preferences::Save();
}

// Registers the component and the methods that buttons reach by name; the private steps behind
// them, such as ShowSaveProblem and BackupLoads, are not listed.
OUTSKIRTS_REGISTER_COMPONENT(MainMenu);
OUTSKIRTS_REGISTER_METHOD(MainMenu, Continue);
OUTSKIRTS_REGISTER_METHOD(MainMenu, NewGame);
OUTSKIRTS_REGISTER_METHOD(MainMenu, Tutorial);
OUTSKIRTS_REGISTER_METHOD(MainMenu, ResetTextures);
OUTSKIRTS_REGISTER_METHOD(MainMenu, Exit);
OUTSKIRTS_REGISTER_METHOD(MainMenu, AskNewGame);
OUTSKIRTS_REGISTER_METHOD(MainMenu, AskResetTextures);
OUTSKIRTS_REGISTER_METHOD(MainMenu, CloseQuestions);
OUTSKIRTS_REGISTER_METHOD(MainMenu, DismissTutorial);
OUTSKIRTS_REGISTER_METHOD(MainMenu, LoadBackup);
OUTSKIRTS_REGISTER_METHOD(MainMenu, NewGameInstead);
