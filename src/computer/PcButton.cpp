/*
 * Switches the linked computer by its isStarted state; with no computer linked, a click does
 * nothing.
 */
#include "computer/PcButton.h"

#include "computer/Win95.h"
#include "engine/data/ComponentRegistry.h"

void PcButton::Fields(FieldVisitor& f) { f("os", os); }

void PcButton::Action() {
    if (!os) return;
    if (os->isStarted)
        os->StopPc();
    else
        os->StartPc();
}

OUTSKIRTS_REGISTER_COMPONENT(PcButton);
