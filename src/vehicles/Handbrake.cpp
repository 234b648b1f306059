#include "vehicles/Handbrake.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "vehicles/CarController.h"

void Handbrake::Fields(FieldVisitor& f) { f("car", car); }

void Handbrake::PerformAction() { Action(); }

void Handbrake::Action() {
    CarController* c = car.get();
    if (!c) return;
    c->handbrakeIsOn = !c->handbrakeIsOn;
    const auto& sound = c->handbrakeIsOn ? c->handbrakeOn : c->handbrakeOff;
    if (AudioSource* fx = c->effectsSounds.get(); fx && sound) fx->PlayOneShot(sound);
}

OUTSKIRTS_REGISTER_COMPONENT(Handbrake);
