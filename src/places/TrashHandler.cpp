#include "places/TrashHandler.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void TrashHandler::Fields(FieldVisitor& f) {
    f("teleportPosition", teleportPosition)("ignoredObjects", ignoredObjects);
}

void TrashHandler::OnTriggerStay(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    const std::string& name = body->gameObject().name;
    if (std::find(ignoredObjects.begin(), ignoredObjects.end(), name) != ignoredObjects.end()) return;
    // Put back still: a fall's speed carried over would push it straight through the ground again.
    body->velocity = Vector3(0);
    body->MovePosition(teleportPosition);
}

OUTSKIRTS_REGISTER_COMPONENT(TrashHandler);
