#pragma once
// A text label of a scene with its translations by language number (see Languages.h):
// entry i of `translations` is what the label shows in language i. In scene files:
//
//   { "text": "hintPc", "translations": ["WASD — ходьба ...", "WASD walk ..."] }
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

class Text;

struct TranslatedText {
    /// The label that shows the translation (may be unset: nothing is shown then).
    Ref<Text> text;
    /// Entry i is the text for language i.
    std::vector<std::string> translations;

    void Fields(FieldVisitor& f);

    /// True when there is a translation for `languageIndex`.
    bool Has(int languageIndex) const;
    /// Puts translation `languageIndex` on the label; false (label unchanged) when there is none.
    bool Apply(int languageIndex) const;
};
