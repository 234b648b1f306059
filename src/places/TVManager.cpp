/*
 * Passes a typed identifier from the menu panel to the television that opened it. ActivateMenu
 * must store that television first, since Play only hides the panel when none is set. After a
 * successful start, the television's Timer runs as a routine of this component.
 */
#include "places/TVManager.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Platform.h"
#include "engine/render/Cursor.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MethodRegistry.h"
#include "places/Television.h"

void TVManager::Fields(FieldVisitor& f) { f("menu", menu)("inputField", inputField)("tv", tv); }

void TVManager::ShowMenu(bool show) {
    if (Object* m = menu.get()) m->SetActive(show);
    const RuntimePlatform p = Platform::Current();
    // Phones return before the cursor calls; elsewhere the cursor is locked and hidden exactly
    // when the panel is not shown.
    if (p == RuntimePlatform::Android || p == RuntimePlatform::IPhone) return;
    Cursor::SetLocked(!show);
    Cursor::SetVisible(show);
}

void TVManager::ActivateMenu(Television* currentTV) {
    tv = currentTV;
    ShowMenu(true);
}

void TVManager::Play() {
    ShowMenu(false);
    Television* t = tv.get();
    if (!t) return;
    // A missing input field counts as an empty identifier, which VideoPath rejects. Timer starts
    // only when PlayVideo returned true.
    if (t->PlayVideo(inputField ? inputField->text() : std::string())) StartRoutine(t->Timer());
}

void TVManager::Cancel() { ShowMenu(false); }

OUTSKIRTS_REGISTER_COMPONENT(TVManager);
OUTSKIRTS_REGISTER_METHOD(TVManager, Play);
OUTSKIRTS_REGISTER_METHOD(TVManager, Cancel);
