#pragma once
// The title scene "Menu": version, weak-device notice, continue / new game / tutorial, texture
// reset, exit, and the seasonal logo picked from the saved game's month. A new game over an
// existing save and a texture reset ask first ("Cancel", Escape or B, backs out); a data folder
// that cannot be written is told once. Continue looks at the saved world first: a damaged save,
// or one from a newer version, is told in a dialog that offers the backup when the backup would
// load, a new game, or closing; the same dialog opens when the game scene sends the player back
// because the save did not load.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/SavedWorld.h"

class Image;
struct Sprite;
class Text;

class MainMenu : public Component {
    OUTSKIRTS_COMPONENT(MainMenu)
public:
    Ref<Text> gameVersion;
    Ref<Object> loadingScreen;
    Ref<Object> notSupportedScreen;
    Ref<Object> tutorialScreen;
    Ref<Object> continueButton;
    /// The start-up splash cover.
    Ref<Object> screen;
    /// Winter, autumn, summer and spring pictures.
    std::vector<std::shared_ptr<Sprite>> logos;
    Ref<Image> logo;
    /// The questions asked before a new game wipes the save and before the textures are deleted.
    Ref<Object> newGameConfirm;
    Ref<Object> resetTexturesConfirm;
    /// Told once per run when the data folder cannot be written (its text names the folder).
    Ref<Text> dataFolderNotice;
    /// The dialog shown when the saved game cannot be loaded, its message and its backup button.
    Ref<Object> saveProblem;
    Ref<Text> saveProblemText;
    Ref<Object> loadBackupButton;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    // ---- bound to the menu's buttons ----------------------------------------------------
    /// Starts the saved game, or tells why it cannot be loaded (the saveProblem dialog).
    void Continue();
    void NewGame();
    void Tutorial();
    void ResetTextures();
    void Exit();
    /// "New game": asks first when there is a save to lose, else starts at once.
    void AskNewGame();
    /// "Reset textures": asks first.
    void AskResetTextures();
    /// Closes whichever question is open.
    void CloseQuestions();
    /// The save problem's "Load the backup": the backup becomes the current save and the game
    /// starts; a backup that does not load either is put back behind the save and told.
    void LoadBackup();
    /// The save problem's "New game": the new game question, over a save that is kept until then.
    void NewGameInstead();
    /// "Not now" on the tutorial invitation: hidden, and not offered again ("TutorialDismissed").
    void DismissTutorial();

    /// The logo picture for a month (0 = January): 0 winter, 3 spring, 2 summer, 1 autumn.
    static int LogoForMonth(int month);
    /// Less than 4000 MB of memory and at most 4 cores.
    static bool IsWeakDevice(int memoryMb, int cores);
    /// What the save problem dialog says, in the stored language: why the save does not load
    /// (`state` Damaged or Newer), then whether the backup can be loaded instead.
    static std::string SaveProblemMessage(SavedWorldState state, bool hasBackup, bool backupLoads);

private:
    void ShowLoading();
    void TellUnwritableDataFolder();
    void PickSeasonalLogo();
    /// Opens the save problem dialog for `check`; false (nothing shown) when the save loads.
    bool ShowSaveProblem(const SavedWorldCheck& check);
    /// Whether the save before the current one loads; `exists` tells whether there is one at all.
    static bool BackupLoads(bool& exists);
    Routine HideSplashLater(int seconds);
};
