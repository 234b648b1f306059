#pragma once
// Applies the chosen language to the translated labels of a scene: at the first frame with the
// stored "languageIndex", and whenever the player picks another language in a menu.
//
//   ChangeLanguage     applies and stores a language (bound to the menus' language choice)
//   StoredLanguage     the stored "languageIndex" (1, English, when none is stored)
//   Choose             picks a text built in code: Russian for index 0, English otherwise
//
// Components that read the language at their creation (item names, death messages, ...) show a
// newly picked one from the next scene load on; only this manager's labels change at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Languages.h"
#include "game/TranslatedText.h"

class LocalizationManager : public Component {
    OUTSKIRTS_COMPONENT(LocalizationManager)
public:
    /// The scene's translated labels, applied in order.
    std::vector<TranslatedText> texts;
    /// The language now applied.
    int currentLanguage = static_cast<int>(Languages::English);

    void Fields(FieldVisitor& f) override;
    void Start() override;

    /// Shows every label in `languageIndex` and stores it; a label without that translation
    /// keeps its text and logs an error.
    void ChangeLanguage(int languageIndex);

    /// The stored "languageIndex", English (1) when none is stored.
    static int StoredLanguage();
    /// `russian` when the stored language is Russian (0), else `english`.
    static const std::string& Choose(const std::string& russian, const std::string& english);
    /// The line logged for a label that lacks the chosen language.
    static constexpr const char* kMissingTranslation = "Ti proebal perevod, pizduy fiksit bagi";
};
