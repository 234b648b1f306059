/*
 * Ages an item and lets the player consume it once. FixedUpdate lowers the freshness and sets the
 * rotten flag, which Update reads to refuse consumption and rename the item. Names are rebuilt
 * from the originalName saved in Start, so suffixes do not pile up.
 */
#include "player/Food.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "player/FirstPersonMovement.h"
#include "player/Item.h"
#include "player/PlayerStats.h"

void Food::Fields(FieldVisitor& f) {
    f("isEated", isEated)("isJar", isJar)("isDrink", isDrink)("saturation", saturation);
    f("foodDryness", foodDryness)("energy", energy)("drunkLevel", drunkLevel)("eatingSound", eatingSound);
    f("expiryLevel", expiryLevel)("expirySpeed", expirySpeed)("inFridge", inFridge)("isRotten", isRotten);
}

void Food::Awake() { item_ = GetComponent<Item>(); }

void Food::Start() {
    const bool russian = Preferences::GetInt("languageIndex", 1) == 0;
    empty = russian ? " (Пусто)" : " (Empty)";
    full = russian ? " (Полный)" : " (Full)";
    rotten = russian ? " (Испорчено)" : " (Rotten)";
    Item* it = item();
    if (!it) return;
    originalName = it->showedName;
    // For a jar, rotten outranks empty, and empty outranks full.
    if (isJar)
        it->showedName = originalName + (isRotten ? rotten : isEated ? empty : full);
    else if (isRotten)
        it->showedName = originalName + rotten;
}

void Food::Update() {
    Item* it = item();
    if (!it) return;
    if (Input::GetButtonUp("Action") && it->isGrabbed && !isEated && !isRotten)
        Consume();
    else if (isRotten)
        it->showedName = originalName + rotten;
}

void Food::FixedUpdate() {
    // With the default values, 1 falls to 0.001 at 0.005 per second in about 200 seconds.
    if (!inFridge && !isRotten) expiryLevel -= Time::deltaTime() * expirySpeed;
    if (expiryLevel <= 0.001f) isRotten = true;
}

void Food::Consume() {
    Item* it = item();
    FirstPersonMovement* player = it->player.get();
    if (player) player->PlayEffect(eatingSound);
    if (PlayerStats* stats = it->playerStats.get()) {
        if (isDrink) {
            stats->thirstLevel += saturation;
            stats->urineLevel += saturation;
        } else {
            stats->hungerLevel += saturation;
            stats->thirstLevel -= foodDryness;
        }
        stats->energyLevel += energy;
        stats->drunkLevel += drunkLevel;
    }
    // A jar survives being consumed, so this flag is what stops a second helping.
    isEated = true;
    if (!isJar) {
        // The carried object is about to go, so the hands are freed here without waiting for
        // DropOnRelease.
        if (player) player->isGrabbing = false;
        Destroy(&gameObject());
        return;
    }
    // While the jar is still carried, the player's ShowItemName fills the label again with the new
    // name.
    if (player && player->itemName) player->itemName->text.clear();
    it->showedName = originalName + empty;
}

OUTSKIRTS_REGISTER_COMPONENT(Food);
