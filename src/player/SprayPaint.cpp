/*
 * Switches a spray can on and off with "Action". Switched on, it goes from being carried to being
 * held before the view, with its cap hidden and itself noted as the player's spray; switching off
 * undoes this and puts it down. Both need a set item, which Update checks before calling them.
 */
#include "player/SprayPaint.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "player/FirstPersonMovement.h"
#include "player/Item.h"

void SprayPaint::Fields(FieldVisitor& f) {
    f("item", item)("capSfx", capSfx)("spraySfx", spraySfx)("cap", cap)("spray", spray)("isOn", isOn);
    f("grabPosition", grabPosition)("grabRotation", grabRotation)("color", color)("level", level)("isEmpty", isEmpty);
}

void SprayPaint::Start() {
    if (Item* own = GetComponent<Item>()) item = own;
    ChangeColor();
}

void SprayPaint::Update() {
    Item* it = item.get();
    if (!it) return;
    // TakeIntoHand ends the carrying, so isGrabbed is false for a can in use, and isOn must let
    // the second press through.
    if (Input::GetButtonUp("Action") && (it->isGrabbed || (isOn && !isEmpty))) Toggle();
    // Also catches an empty can switched on just above, which is then put down in the same frame.
    if (isOn && level <= 0) TurnOff();  // an empty can drops
}

std::string SprayPaint::ColorName(const Color& c) {
    // Opaque red gives "Color FF0000FF".
    const Color32 b = Color32::From(c);
    return fmt::format("Color {:02X}{:02X}{:02X}{:02X}", b.r, b.g, b.b, b.a);
}

void SprayPaint::ChangeColor() {
    MeshRenderer* r = cap ? cap->GetComponent<MeshRenderer>() : nullptr;
    if (r && r->sharedMaterial()) {
        // Tints a copy, because other objects may use the shared material and would change colour
        // too.
        auto tinted = r->sharedMaterial()->Copy();
        tinted->color = color;
        tinted->name = ColorName(color);
        r->setSharedMaterial(tinted);
    }
    if (ParticleSystem* jet = spray.get()) jet->startColor = color;
}

void SprayPaint::Toggle() {
    if (isOn)
        TurnOff();
    else
        TurnOn();
}

void SprayPaint::TurnOn() {
    isOn = true;
    Item* it = item.get();
    FirstPersonMovement* player = it->player.get();
    if (player) {
        player->PlayEffect(capSfx);
        player->spray = this;
    }
    if (Object* c = cap.get()) c->SetActive(false);
    it->TakeIntoHand(grabPosition, grabRotation);
}

void SprayPaint::TurnOff() {
    isOn = false;
    Item* it = item.get();
    FirstPersonMovement* player = it->player.get();
    if (ParticleSystem* jet = spray.get(); jet && jet->isPlaying()) jet->Stop();
    if (player) {
        player->StopHiss();
        player->PlayEffect(capSfx);
        // Another can may have taken the place since, so only this can's own entry is cleared.
        if (player->spray == this) player->spray = nullptr;
    }
    if (Object* c = cap.get()) c->SetActive(true);
    it->PutDown();
}

OUTSKIRTS_REGISTER_COMPONENT(SprayPaint);
