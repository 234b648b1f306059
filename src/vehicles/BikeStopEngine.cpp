/*
 * Passes a click on to the linked ignition's StopEngine, but only while its engine is marked as
 * started.
 */
#include "vehicles/BikeStopEngine.h"

#include "engine/data/ComponentRegistry.h"
#include "vehicles/BikeIgnition.h"

void BikeStopEngine::Fields(FieldVisitor& f) { f("ignition", ignition); }

void BikeStopEngine::PerformAction() { Action(); }

void BikeStopEngine::Action() {
    BikeIgnition* bike = ignition.get();
    if (bike && bike->isStarted) bike->StopEngine();
}

OUTSKIRTS_REGISTER_COMPONENT(BikeStopEngine);
