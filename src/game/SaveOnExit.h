#pragma once
// Saving where a player expects it beside the bed: "Save and exit" in the pause menu goes to the
// main menu once the save has landed, and the window's close button in the game scene quits once
// it has. A save that fails is told over the pause menu, with the choice to leave without it or
// to stay; the last save that landed is kept either way. In the tutorial, and while the player is
// dying, there is nothing to save: both leave at once.
//
//   pause menu     SaveAndExit
//   the question   LeaveWithoutSaving, Stay (Escape or B stays too: it is a page of the pause menu)
//   close button   answered through Application's wantsToQuit while the scene is loaded
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Text;

class SaveOnExit : public Component {
    OUTSKIRTS_COMPONENT(SaveOnExit)
public:
    /// The question shown when a save failed (a page of the pause menu), its message and the
    /// label of its leave button, which say whether leaving goes to the menu or quits the game.
    Ref<Object> failedQuestion;
    Ref<Text> failedText;
    Ref<Text> leaveLabel;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

    // ---- bound to the pause menu and the question ---------------------------------------
    /// Saves the world, then loads the main menu; a failed save asks first.
    void SaveAndExit();
    /// Leaves as asked before the save failed (the main menu, or quitting), without saving.
    void LeaveWithoutSaving();
    /// Closes the question and stays in the game, paused.
    void Stay();

private:
    enum class Leaving { ToMenu, Quit };
    /// Saves (unless there is nothing to save) and leaves; false when the failed save is asked about.
    bool SaveAndLeave(Leaving leaving);
    void Leave(Leaving leaving);
    void AskAboutFailedSave(Leaving leaving);
    bool NothingToSave() const;

    Leaving leaving_ = Leaving::ToMenu;
    int quitHandler_ = 0;
};
