#include "game/SaveOnExit.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/LocalizationManager.h"
#include "game/SaveLoadManager.h"
#include "player/PlayerStats.h"

void SaveOnExit::Fields(FieldVisitor& f) {
    f("failedQuestion", failedQuestion)("failedText", failedText)("leaveLabel", leaveLabel);
}

void SaveOnExit::Awake() {
    quitHandler_ = Application::AddWantsToQuit([this] { return SaveAndLeave(Leaving::Quit); });
}

void SaveOnExit::OnDestroy() { Application::RemoveWantsToQuit(quitHandler_); }

void SaveOnExit::SaveAndExit() { SaveAndLeave(Leaving::ToMenu); }

// The tutorial is the saver's own rule: its Save() writes nothing and succeeds.
bool SaveOnExit::NothingToSave() const {
    // A dying player's world is not the one to come back to: the last save stays the game.
    const Object* player = gameObject().scene().Find("Player");
    const PlayerStats* stats = player ? player->GetComponent<PlayerStats>() : nullptr;
    return stats && stats->dying();
}

bool SaveOnExit::SaveAndLeave(Leaving leaving) {
    if (!NothingToSave()) {
        Object* manager = gameObject().scene().Find("GameManager");
        SaveLoadManager* saver = manager ? manager->GetComponent<SaveLoadManager>() : nullptr;
        if (!saver) Log::Error("The game cannot be saved: there is no SaveLoadManager on \"GameManager\"");
        if (!saver || !saver->Save()) {
            AskAboutFailedSave(leaving);
            return false;
        }
    }
    Leave(leaving);
    return true;
}

void SaveOnExit::Leave(Leaving leaving) {
    if (leaving == Leaving::Quit)
        Application::Quit();
    else
        SceneManager::LoadScene("Menu");
}

void SaveOnExit::AskAboutFailedSave(Leaving leaving) {
    leaving_ = leaving;
    // Over the pause menu, which holds the world still and frees the cursor while the player decides.
    if (Object* manager = gameObject().scene().Find("GameManager"))
        if (auto* game = manager->GetComponent<GameManager>(); game && !game->paused()) game->ShowPauseMenu(true);
    if (Text* t = failedText.get())
        t->text = LocalizationManager::Choose("Не удалось сохранить игру. Последнее сохранение не тронуто.",
                                              "The game could not be saved. Your last save is kept as it was.");
    if (Text* t = leaveLabel.get())
        t->text = leaving == Leaving::Quit
                      ? LocalizationManager::Choose("Выйти без сохранения", "Quit without saving")
                      : LocalizationManager::Choose("Выйти в меню без сохранения", "Exit to menu without saving");
    if (Object* q = failedQuestion.get()) {
        // Last among the pause menu's children: drawn, and reached by clicks and keys, over the
        // pause menu's other buttons and over any page open on it.
        if (Transform* parent = q->transform().parent()) q->transform().SetSiblingIndex(parent->childCount());
        q->SetActive(true);
    }
}

void SaveOnExit::LeaveWithoutSaving() {
    if (Object* q = failedQuestion.get()) q->SetActive(false);
    Log::Info("Leaving the game without saving it");
    Leave(leaving_);
}

void SaveOnExit::Stay() {
    if (Object* q = failedQuestion.get()) q->SetActive(false);
}

OUTSKIRTS_REGISTER_COMPONENT(SaveOnExit);
OUTSKIRTS_REGISTER_METHOD(SaveOnExit, SaveAndExit);
OUTSKIRTS_REGISTER_METHOD(SaveOnExit, LeaveWithoutSaving);
OUTSKIRTS_REGISTER_METHOD(SaveOnExit, Stay);
