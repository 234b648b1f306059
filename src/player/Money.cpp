/*
 * Rebuilds a note's shown name each frame from the plain one kept in Start, so the amount is not
 * appended twice, and cashes the note in on "Action".
 */
#include "player/Money.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "player/Item.h"
#include "player/PlayerStats.h"

void Money::Fields(FieldVisitor& f) { f("item", item)("count", count); }

void Money::Start() {
    if (!item) item = GetComponent<Item>();
    if (Item* it = item.get()) originalName = it->showedName;
}

void Money::Update() {
    Item* it = item.get();
    if (!it) return;
    it->showedName = fmt::format("{} ({})", originalName, count);
    if (!Input::GetButtonUp("Action") || !it->isGrabbed) return;
    if (PlayerStats* stats = it->playerStats.get()) stats->ChangeMoney(count);
    // Ends the carrying first, so the player's grabbedItem and isGrabbing do not outlive the note.
    it->ReleaseItem();
    Destroy(&gameObject());
}

OUTSKIRTS_REGISTER_COMPONENT(Money);
