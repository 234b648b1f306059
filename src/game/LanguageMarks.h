#pragma once
// Marks the language in use next to the language buttons: mark i shows while language i is the
// one the localisation manager applies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LocalizationManager;

class LanguageMarks : public Component {
    OUTSKIRTS_COMPONENT(LanguageMarks)
public:
    Ref<LocalizationManager> manager;
    /// One mark per language number.
    std::vector<Ref<Object>> marks;

    void Fields(FieldVisitor& f) override { f("manager", manager)("marks", marks); }
    void LateUpdate() override;
};
