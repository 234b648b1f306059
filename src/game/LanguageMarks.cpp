/*
 * Compares mark numbers with the manager's current language anew on every late update, so a
 * language change needs no notification to reach the marks.
 */
#include "game/LanguageMarks.h"

#include "engine/data/ComponentRegistry.h"
#include "game/LocalizationManager.h"

void LanguageMarks::LateUpdate() {
    const LocalizationManager* m = manager.get();
    if (!m) return;
    for (size_t i = 0; i < marks.size(); ++i)
        if (Object* mark = marks[i].get()) mark->SetActive(static_cast<int>(i) == m->currentLanguage);
}

OUTSKIRTS_REGISTER_COMPONENT(LanguageMarks);
