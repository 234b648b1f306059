#pragma once
// One plate format's face in the scene and its two labels.
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

struct LicensePlateCanvas {
    Ref<Object> gameObject;
    Ref<Text> numberText;
    Ref<Text> regionText;

    void Fields(FieldVisitor& f) { f("gameObject", gameObject)("numberText", numberText)("regionText", regionText); }
};
