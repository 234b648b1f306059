#include "vehicles/FuelTank.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "vehicles/Drivetrain.h"

void FuelTank::Fields(FieldVisitor& f) {
    f("fuelType", fuelType)("car", car)("tankSize", tankSize)("fuelLevel", fuelLevel);
    f("consumptionLevel", consumptionLevel)("consumption", consumption)("isOpen", isOpen)("cap", cap);
    f("effects", effects)("sfx", sfx);
}

void FuelTank::PerformAction() { Action(); }

void FuelTank::Action() {
    isOpen = !isOpen;
    if (Object* c = cap.get()) c->SetActive(!isOpen);
}

OUTSKIRTS_REGISTER_COMPONENT(FuelTank);
