#include "vehicles/Handbrake.h"

#include "engine/data/ComponentRegistry.h"
#include "vehicles/CarController.h"

void Handbrake::Fields(FieldVisitor& f) { f("car", car); }

void Handbrake::PerformAction() { Action(); }

// The same toggle as "Jump" while driving, with its sound.
void Handbrake::Action() {
    if (CarController* c = car.get()) c->SetHandbrake(!c->handbrakeIsOn);
}

OUTSKIRTS_REGISTER_COMPONENT(Handbrake);
