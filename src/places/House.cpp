/*
 * Keeps a house's objects in step with its flags isBurned, isPurchased and pcHere. Load applies
 * the flags to the scene at once, while Fire reaches the burnt state over time and then passes
 * ownership and the computer to newHouse.
 */
#include "places/House.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "places/SimpleDoor.h"
#include "player/PlayerStats.h"

void House::Fields(FieldVisitor& f) {
    f("fire", fire)("fireLight", fireLight)("house", house)("coal", coal)("audioSource", audioSource);
    f("mainDoor", mainDoor)("payment", payment)("newHouse", newHouse)("isBurned", isBurned);
    f("isPurchased", isPurchased)("pcHere", pcHere)("player", player)("pcHome", pcHome);
}

void House::FindPlayer() {
    if (Object* p = gameObject().scene().Find("Player")) player = p->GetComponent<PlayerStats>();
}

void House::Start() {
    // Until the save manager calls it after a load or a new world, the scene's settings apply.
    Load();
}

// Tests neither ownership nor fire, so the caller decides when a payment is due; a payment of 500
// changes the money by -500.
void House::HousePayment() {
    if (!player) FindPlayer();
    if (PlayerStats* p = player.get()) p->ChangeMoney(-payment);
}

void House::Load() {
    FindPlayer();
    if (isBurned) {
        if (Object* h = house.get()) h->SetActive(false);
        if (Object* c = coal.get()) c->SetActive(true);
    }
    // Tested before OpenHouse sets pcHere, so an owned house whose flag was cleared by a fire does
    // not pull the computer back during this load.
    if (pcHere) ChangePcPosition();
    if (isPurchased) OpenHouse();
}

void House::OpenHouse() {
    isPurchased = true;
    if (SimpleDoor* d = mainDoor.get()) d->isLocked = false;
    pcHere = true;
}

void House::ChangePcPosition() {
    for (const NewTransform& e : pcHome)
        if (Transform* t = e.transform.get()) {
            t->setLocalPosition(e.position);
            t->setLocalRotation(e.rotation);
        }
}

void House::FireHouse() { StartRoutine(Fire()); }

Routine House::Fire() {
    // Set before the first wait, so a Load during the fire already shows the coal.
    isBurned = true;
    if (AudioSource* a = audioSource.get()) a->Play();
    for (const Ref<ParticleSystem>& p : fire)
        if (ParticleSystem* ps = p.get()) ps->Play();
    if (Light* l = fireLight.get()) l->setEnabled(true);
    co_await Wait::Seconds(kBurnSeconds);
    if (Object* h = house.get()) h->SetActive(false);
    if (Object* c = coal.get()) c->SetActive(true);
    if (House* next = newHouse.get()) {
        // OpenHouse only sets the pcHere flag, so moving the pieces takes the second call.
        next->OpenHouse();
        next->ChangePcPosition();
    }
    pcHere = false;
    co_await Wait::Seconds(kBurnSeconds);
    if (Light* l = fireLight.get()) l->setEnabled(false);
    for (const Ref<ParticleSystem>& p : fire)
        if (ParticleSystem* ps = p.get()) ps->Stop();
    if (AudioSource* a = audioSource.get()) a->Stop();
}

OUTSKIRTS_REGISTER_COMPONENT(House);
