/*
 * Destroys loose items inside the trigger: the collider leads to its body, the body to an Item,
 * which is released before its object is destroyed.
 */
#include "places/TrashCan.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Item.h"

void TrashCan::OnTriggerStay(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    if (!body || body->isKinematic) return;
    Item* item = body->gameObject().GetComponent<Item>();
    // Skips an item whose destruction is already pending, so repeated stay calls do not release it
    // twice.
    if (!item || item->destroyPending()) return;
    item->ReleaseItem();
    Destroy(&item->gameObject());
}

OUTSKIRTS_REGISTER_COMPONENT(TrashCan);
