#include "places/Fridge.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Food.h"

void Fridge::Mark(Collider& other, bool inside) {
    // Food keeps its collider on the item's body or on one of its parts.
    Object& o = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    if (Food* f = o.GetComponent<Food>()) f->inFridge = inside;
}

OUTSKIRTS_REGISTER_COMPONENT(Fridge);
