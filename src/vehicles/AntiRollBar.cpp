#include "vehicles/AntiRollBar.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/WheelCollider.h"

void AntiRollBar::Fields(FieldVisitor& f) { f("wheelL", wheelL)("wheelR", wheelR)("antiRoll", antiRoll); }

OUTSKIRTS_REGISTER_COMPONENT(AntiRollBar);
