#include "vehicles/SoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "vehicles/CarController.h"
#include "vehicles/Drivetrain.h"

void SoundController::Fields(FieldVisitor& f) {
    f("engine", engine)("engineSource", engineSource)("skidSource", skidSource)("car", car);
    f("drivetrain", drivetrain);
}

OUTSKIRTS_REGISTER_COMPONENT(SoundController);
