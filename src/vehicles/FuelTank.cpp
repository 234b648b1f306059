#include "vehicles/FuelTank.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Canister.h"
#include "vehicles/Drivetrain.h"

namespace {
/// Litres a canister pours into an engine's tank per fixed step.
constexpr float kPourPerStep = 0.01f;
/// Below these an engine burns nothing, and a tank this small is no tank.
constexpr float kMinBurnRPM = 20, kMinTankSize = 0.01f;
}  // namespace

void FuelTank::Fields(FieldVisitor& f) {
    f("fuelType", fuelType)("car", car)("tankSize", tankSize)("fuelLevel", fuelLevel);
    f("consumptionLevel", consumptionLevel)("consumption", consumption)("isOpen", isOpen)("cap", cap);
    f("effects", effects)("sfx", sfx);
}

void FuelTank::Awake() {
    CheckFuelType(fuelType, *this);
    body_ = GetComponent<Rigidbody>();
}

void FuelTank::PerformAction() { Action(); }

void FuelTank::Action() {
    isOpen = !isOpen;
    if (Object* c = cap.get()) c->SetActive(!isOpen);
}

// An open cap stops all burning. The level is tested before the subtraction, so it can end a
// little below zero, which is what tells the drivetrain the tank is dry.
void FuelTank::FixedUpdate() {
    const Drivetrain* engine = car.get();
    if (engine && engine->engineIsEnabled && !isOpen) {
        consumption = consumptionLevel * engine->rpm / 10'000'000;
        if (tankSize > kMinTankSize && engine->rpm >= kMinBurnRPM && fuelLevel >= 0)
            fuelLevel -= consumption * Time::fixedDeltaTime();
    }
    if (body_) body_->mass = fuelLevel;
}

// A tank may have more than one collider in touch with the canister: it pours once per step.
// The level may reach tankSize and take one more portion, so a tank can end a little over full.
void FuelTank::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag("Canister")) return;
    auto* can = other.gameObject().GetComponent<Canister>();
    Drivetrain* engine = car.get();
    if (!can || !engine || lastPour_ == Time::fixedTime()) return;
    if (!isOpen || !can->isOpen || can->canisterLevel <= 0 || fuelLevel > tankSize || engine->engineIsEnabled ||
        can->fuelType != fuelType)
        return;
    lastPour_ = Time::fixedTime();
    can->canisterLevel -= kPourPerStep;
    fuelLevel += kPourPerStep;
    if (AudioSource* fx = effects.get()) {
        if (fx->clip != sfx) fx->clip = sfx;
        if (!fx->isPlaying()) fx->Play();
    }
}

void FuelTank::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Canister")) return;
    if (AudioSource* fx = effects.get()) fx->Stop();
}

OUTSKIRTS_REGISTER_COMPONENT(FuelTank);
