/*
 * Runs a kick starter as a routine spread over frames. A click reaches Ignite through Starting;
 * the lever goes down, one random draw at the bottom decides whether StartEngine runs, and the
 * lever comes back. Meanwhile Update watches a started engine and calls StopEngine once a stall
 * has outlasted the timer.
 */
#include "vehicles/BikeIgnition.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "vehicles/EngineStop.h"
#include "vehicles/SoundController.h"

namespace {
/// The lever goes down in a quarter of a second and comes back in a fifth.
constexpr float kKickDownRate = 4, kKickBackRate = 5;
}  // namespace

void BikeIgnition::Fields(FieldVisitor& f) {
    f("disableEngineOnLowRPM", disableEngineOnLowRPM)("car", car)("engineSounds", engineSounds);
    f("isStarting", isStarting)("sounds", sounds)("isStarted", isStarted)("startChance", startChance);
    f("angle", angle)("startSound", startSound)("stopSound", stopSound)("timer", timer);
}

void BikeIgnition::Awake() {
    if (!car)
        Log::Error("BikeIgnition on '{}': no drivetrain in the field car; the kick does nothing", gameObject().name);
}

void BikeIgnition::PerformAction() { Starting(); }

void BikeIgnition::Starting() {
    if (isStarting || !car || car->fuelTankEmpty) return;
    StartRoutine(Ignite());
}

Routine BikeIgnition::Ignite() {
    // Held until the lever is back up, so that Starting refuses a second kick that would move the
    // same lever.
    isStarting = true;
    if (AudioSource* fx = engineSounds.get(); fx && startSound) fx->PlayOneShot(startSound);
    float t = 0;
    do {
        t += Time::deltaTime() * kKickDownRate;
        SetLever(math::Clamp01(t));
        co_await Wait::Frame();
    } while (t < 1);
    t = 0;
    // Drawn once per kick. A failed draw leaves the engine as it was, so a running one keeps
    // running.
    if (Random::value() < startChance) StartEngine();
    while (t < 1) {
        t += Time::deltaTime() * kKickBackRate;
        // The same 0 to 1 count, turned round: t = 0.25 leaves the lever at three quarters of its
        // angle.
        SetLever(1 - math::Clamp01(t));
        co_await Wait::Frame();
    }
    isStarting = false;
}

void BikeIgnition::SetLever(float travel) { transform().setLocalEulerAngles(Vector3(travel * angle, 0, 0)); }

void BikeIgnition::StartEngine() {
    isStarted = true;
    car->engineIsEnabled = true;
    if (SoundController* s = sounds.get()) s->StartEngine();
}

// Needs car to be set. Clearing isStarted also ends the stall check in Update, so the stop sound
// is not repeated.
void BikeIgnition::StopEngine() {
    if (AudioSource* fx = engineSounds.get(); fx && stopSound) fx->PlayOneShot(stopSound, 1);
    isStarted = false;
    CutEngine(*car);
    if (SoundController* s = sounds.get()) s->StopEngine();
}

void BikeIgnition::Update() {
    if (!car) return;
    if (isStarted && EngineStalling(*car, disableEngineOnLowRPM)) {
        timer -= Time::deltaTime();
        if (timer <= 0) StopEngine();
    } else {
        // Refilled on each frame without a stall, so only an unbroken stall uses up the grace
        // time.
        timer = kStallGrace;
    }
}

OUTSKIRTS_REGISTER_COMPONENT(BikeIgnition);
