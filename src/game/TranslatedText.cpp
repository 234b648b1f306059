/*
 * Copies one entry of a list of translations onto a label, if that entry exists.
 */
#include "game/TranslatedText.h"

#include "engine/ui/Text.h"

void TranslatedText::Fields(FieldVisitor& f) { f("text", text)("translations", translations); }

bool TranslatedText::Has(int languageIndex) const {
    return languageIndex >= 0 && languageIndex < static_cast<int>(translations.size());
}

bool TranslatedText::Apply(int languageIndex) const {
    if (!Has(languageIndex)) return false;
    if (Text* label = text.get()) label->text = translations[static_cast<size_t>(languageIndex)];
    // Success means the translation exists, so this holds even with no label set.
    return true;
}
