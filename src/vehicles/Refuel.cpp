/*
 * Hands a pump's nozzle to the player and back, and adds up what the drawn fuel costs. Action
 * keeps the pump's flag, the player's flag, currentRefuel and the two nozzle models in step. Bill
 * adds one PortionPrice per call, so the caller must call it once for each portion.
 */
#include "vehicles/Refuel.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "places/Shop.h"
#include "player/FirstPersonMovement.h"

void Refuel::Fields(FieldVisitor& f) {
    f("player", player)("fuelPumpModel", fuelPumpModel)("fuelType", fuelType);
    f("playerIsRefueling", playerIsRefueling)("onlyForCisterns", onlyForCisterns);
    f("fuelPaymentAmount", fuelPaymentAmount)("effects", effects)("nozzleSound", nozzleSound);
    f("shop", shop)("shopName", shopName);
}

void Refuel::Awake() { CheckFuelType(fuelType, *this); }

void Refuel::Start() {
    // A shop already set is kept, and a tanker pump needs none because its portions cost nothing.
    if (!shop && !onlyForCisterns)
        for (Shop* s : gameObject().scene().FindObjectsOfType<Shop>())
            if (s->shopName == shopName) {
                shop = s;
                break;
            }
    if (player) return;
    if (Object* p = gameObject().scene().Find("Player")) player = p->GetComponent<FirstPersonMovement>();
}

void Refuel::Bill() {
    if (Shop* s = shop.get())
        s->fuelPaymentAmount += PortionPrice();
    else
        fuelPaymentAmount += PortionPrice();
}

void Refuel::PerformAction() { Action(); }

void Refuel::Action() {
    FirstPersonMovement* p = player.get();
    if (!p) return;
    // Taking needs both flags clear and hanging back needs both set; any mixed pair changes
    // nothing.
    const bool take = !p->isRefueling && !playerIsRefueling;
    const bool hangBack = p->isRefueling && playerIsRefueling;
    if (!take && !hangBack) return;  // another pump's nozzle is in hand
    // The nozzle on the pump and the one in hand are shown in opposition, so only one is visible.
    if (Object* model = fuelPumpModel.get()) model->SetActive(!take);
    playerIsRefueling = take;
    p->isRefueling = take;
    if (Object* nozzle = p->fuelPump.get()) nozzle->SetActive(take);
    p->currentRefuel = take ? this : nullptr;
    if (AudioSource* fx = effects.get(); fx && nozzleSound) fx->PlayOneShot(nozzleSound);
}

// Petrol costs 10 and diesel 8 a litre, drawn 0.05 litres at a time; two-stroke fuel is free.
float Refuel::PortionPrice() const {
    if (onlyForCisterns) return 0;
    switch (fuelType) {
        case FuelType::Petrol:
            return 0.5f;
        case FuelType::Disel:
            return 0.4f;
        default:
            return 0;
    }
}

OUTSKIRTS_REGISTER_COMPONENT(Refuel);
