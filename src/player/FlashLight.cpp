/*
 * Runs a lamp that "Action" toggles and whose battery drains only while it is lit. Update decides
 * when to switch; SwitchOn and SwitchOff then change the flag, the sound, the light and the way
 * the item is held together. Both use the item unchecked, relying on the test at the top of
 * Update.
 */
#include "player/FlashLight.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "player/FirstPersonMovement.h"
#include "player/Item.h"

void FlashLight::Fields(FieldVisitor& f) {
    f("item", item)("buttonSfx", buttonSfx)("flashLight", flashLight)("bataryLevel", bataryLevel);
    f("isOn", isOn)("grabPosition", grabPosition)("grabRotation", grabRotation);
}

void FlashLight::Awake() {
    if (!item) item = GetComponent<Item>();
    if (Light* lamp = flashLight.get()) lamp->setEnabled(isOn);
}

void FlashLight::Update() {
    Item* it = item.get();
    if (!it) return;
    if (isOn) {
        if (bataryLevel <= 0) {
            SwitchOff();
            return;
        }
        // The charge may end slightly below zero; the switch-off follows on the next Update.
        bataryLevel -= kDrainPerSecond * Time::deltaTime();
    }
    // An unlit lamp responds only while grabbed, a lit one even when the item is not.
    if ((it->isGrabbed || isOn) && bataryLevel > 0 && Input::GetButtonUp("Action")) {
        if (isOn)
            SwitchOff();
        else
            SwitchOn();
    }
}

void FlashLight::SwitchOn() {
    isOn = true;
    Item* it = item.get();
    if (FirstPersonMovement* player = it->player.get()) player->PlayEffect(buttonSfx);
    if (Light* lamp = flashLight.get()) lamp->setEnabled(true);
    it->TakeIntoHand(grabPosition, grabRotation);
}

void FlashLight::SwitchOff() {
    isOn = false;
    Item* it = item.get();
    if (FirstPersonMovement* player = it->player.get()) player->PlayEffect(buttonSfx);
    if (Light* lamp = flashLight.get()) lamp->setEnabled(false);
    it->PutDown();
}

OUTSKIRTS_REGISTER_COMPONENT(FlashLight);
