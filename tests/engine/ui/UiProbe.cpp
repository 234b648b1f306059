/*
 * Records and carries out Hide, and registers the probe and its methods under the names that scene
 * JSON uses to wire events.
 */
#include "UiProbe.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/MethodRegistry.h"

void UiProbe::Hide(Object* o) {
    // A null target is still recorded, as "Hide nothing".
    calls.push_back("Hide " + (o ? o->name : std::string("nothing")));
    if (o) o->SetActive(false);
}

OUTSKIRTS_REGISTER_COMPONENT(UiProbe);
OUTSKIRTS_REGISTER_METHOD(UiProbe, Poke);
OUTSKIRTS_REGISTER_METHOD(UiProbe, Add);
OUTSKIRTS_REGISTER_METHOD(UiProbe, Level);
OUTSKIRTS_REGISTER_METHOD(UiProbe, Flag);
OUTSKIRTS_REGISTER_METHOD(UiProbe, Say);
OUTSKIRTS_REGISTER_METHOD(UiProbe, Hide);
