#pragma once
// A fuel tank and its filler cap (a primary-button interactable on the cap's collider): the cap
// opens and shuts on a click, the engine burns from it every fixed step while the cap is shut,
// a canister held in its trigger pours into it, and a pump nozzle fills it (the interaction ray
// does that). A tank with no engine is a tanker's cargo tank: only tanker pumps fill it.
//
//   cap        PerformAction / Action
//   burning    FixedUpdate
//   pouring    OnTriggerStay / OnTriggerExit with a "Canister"-tagged collider
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "player/MouseButton0Interactable.h"
#include "vehicles/FuelType.h"

class AudioClip;
class AudioSource;
class Drivetrain;
class Rigidbody;

class FuelTank : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(FuelTank)
public:
    FuelType fuelType = FuelType::Petrol;
    /// The engine drawing from this tank; empty for a cargo tank.
    Ref<Drivetrain> car;
    /// Capacity, litres.
    float tankSize = 56;
    /// Contents, litres.
    float fuelLevel = 0;
    float consumptionLevel = 20;
    /// Current burn rate, litres per second.
    float consumption = 0;
    /// The filler cap is off.
    bool isOpen = false;
    /// Cap mesh, shown while shut.
    Ref<Object> cap;
    Ref<AudioSource> effects;
    /// Pouring sound.
    std::shared_ptr<AudioClip> sfx;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void PerformAction() override;

    /// Opens or shuts the cap.
    void Action();

private:
    Rigidbody* body_ = nullptr;
    double lastPour_ = -1;  // fixed-step time of the last canister pour
};
