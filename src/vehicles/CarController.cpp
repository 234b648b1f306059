#include "vehicles/CarController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Preferences.h"
#include "vehicles/CarEnter.h"

void CarController::Fields(FieldVisitor& f) {
    f("carEnter", carEnter)("isMotorcycle", isMotorcycle)("handbrakeIsOn", handbrakeIsOn);
    f("effectsSounds", effectsSounds)("handbrakeOn", handbrakeOn)("handbrakeOff", handbrakeOff);
}

void CarController::CheckAutoClutch() { autoClutch_ = Preferences::GetInt("isAutoClutch", 0) > 0; }

OUTSKIRTS_REGISTER_COMPONENT(CarController);
