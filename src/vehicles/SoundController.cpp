/*
 * Drives the engine loop and the skid sound from the drivetrain and the wheels. Pitch and volume
 * are refreshed every frame, whether or not the loop plays; StartEngine and StopEngine alone
 * switch it after Start.
 */
#include "vehicles/SoundController.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/data/ComponentRegistry.h"
#include "vehicles/CarController.h"
#include "vehicles/Drivetrain.h"

void SoundController::Fields(FieldVisitor& f) {
    f("engine", engine)("engineSource", engineSource)("skidSource", skidSource)("car", car);
    f("drivetrain", drivetrain);
}

void SoundController::Start() {
    // The loop is prepared but left silent until StartEngine.
    if (AudioSource* src = engineSource.get()) {
        src->clip = engine;
        src->loop = true;
        src->Stop();
    }
    if (!car) car = GetComponent<CarController>();
    if (!drivetrain) drivetrain = GetComponent<Drivetrain>();
}

// Pitch climbs with the revolutions from half speed at rest to 1.8 at the red line; the throttle
// adds the load's loudness over a steady idle level.
void SoundController::Update() {
    const Drivetrain* d = drivetrain.get();
    if (AudioSource* src = engineSource.get(); src && d) {
        // Skipped without a positive maximum, which would break the division. Half the maximum
        // gives 0.65 + 0.5 = 1.15.
        if (d->maxRPM > 0) src->pitch = d->rpm * 1.3f / d->maxRPM + 0.5f;
        src->volume = d->throttle * 0.6f + 0.4f;
    }
    const CarController* c = car.get();
    // Silent up to an average slip of 2.5, half volume at 5 and full from 7.5 on.
    if (AudioSource* skid = skidSource.get(); skid && c)
        skid->volume = math::Clamp01(std::abs(c->AverageSlipSpeed()) * 0.2f - 0.5f);
}

void SoundController::StartEngine() {
    if (AudioSource* src = engineSource.get()) src->Play();
}

void SoundController::StopEngine() {
    if (AudioSource* src = engineSource.get()) src->Stop();
}

OUTSKIRTS_REGISTER_COMPONENT(SoundController);
