/*
 * Toggles the cap and rewrites the item's display name while the canister is carried. Start saves
 * the plain name first, and LevelName builds each new text from that copy, so levels never pile up
 * in the name.
 */
#include "player/Canister.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "player/FirstPersonMovement.h"
#include "player/Item.h"

void Canister::Fields(FieldVisitor& f) {
    f("item", item)("fuelType", fuelType)("isOpen", isOpen)("canisterSize", canisterSize);
    f("canisterLevel", canisterLevel)("capMesh", capMesh)("sfx", sfx);
}

void Canister::Start() {
    // An item set in the fields is kept; otherwise the search goes up through the parents.
    if (!item) item = gameObject().GetComponentInParent<Item>();
    if (Item* it = item.get()) originalName = it->showedName;
}

void Canister::Update() {
    Item* it = item.get();
    if (!it || !it->isGrabbed) return;
    if (Input::GetButtonUp("Action")) {
        isOpen = !isOpen;
        if (Object* cap = capMesh.get()) cap->SetActive(!isOpen);
        if (FirstPersonMovement* player = it->player.get()) player->PlayEffect(sfx);
    }
    // Refreshed on every carried frame, so a level changed elsewhere shows at once; after release
    // the last text stays.
    it->showedName = LevelName();
}

std::string Canister::LevelName() const {
    // A level of 7.25 reads 7.2, because the half goes to the even digit.
    return fmt::format("{}({}/{}L) of {}", originalName, math::RoundHalfEven(canisterLevel, 1), canisterSize,
                       FuelTypeName(fuelType));
}

OUTSKIRTS_REGISTER_COMPONENT(Canister);
