/*
 * Sends one language number through the scene's labels and into the preferences. The scene start
 * takes the same path as a menu choice, so it also writes the number back.
 */
#include "game/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/MethodRegistry.h"

void LocalizationManager::Fields(FieldVisitor& f) { f("texts", texts)("currentLanguage", currentLanguage); }

void LocalizationManager::Start() { ChangeLanguage(StoredLanguage()); }

void LocalizationManager::ChangeLanguage(int languageIndex) {
    currentLanguage = languageIndex;
    // A label that fails does not stop the loop, and the language is stored all the same.
    for (const TranslatedText& t : texts)
        if (!t.Apply(languageIndex)) Log::Error("{}", kMissingTranslation);
    Preferences::SetInt("languageIndex", languageIndex);
    Preferences::Save();  // the choice outlives a quit straight from the menu
}

int LocalizationManager::StoredLanguage() {
    return Preferences::GetInt("languageIndex", static_cast<int>(Languages::English));
}

// Returns a reference to one of its arguments. When called with string literals, the result must
// be copied within the same expression, before the temporaries die.
const std::string& LocalizationManager::Choose(const std::string& russian, const std::string& english) {
    return StoredLanguage() == static_cast<int>(Languages::Russian) ? russian : english;
}

OUTSKIRTS_REGISTER_COMPONENT(LocalizationManager);
OUTSKIRTS_REGISTER_METHOD(LocalizationManager, ChangeLanguage);
