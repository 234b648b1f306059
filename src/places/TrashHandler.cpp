#include "places/TrashHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void TrashHandler::Fields(FieldVisitor& f) {
    f("teleportPosition", teleportPosition)("ignoredObjects", ignoredObjects);
}

bool TrashHandler::Occupied(const Vector3& p, const Object& self) const {
    for (Collider* c :
         Physics::OverlapSphere(p, kStackStep, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        if (!c->transform().IsChildOf(self.transform())) return true;
    return false;
}

void TrashHandler::OnTriggerStay(Collider& other) {
    Rigidbody* body = other.attachedRigidbody();
    // Kinematic bodies are placed by code (a carried item follows the hands).
    if (!body || body->isKinematic) return;
    Object& o = body->gameObject();
    if (std::find(ignoredObjects.begin(), ignoredObjects.end(), o.name) != ignoredObjects.end()) return;
    Log::Info("\"{}\" fell out of the world and is put back", o.name);
    // Above whatever was caught before it, so two bodies never arrive inside each other.
    Vector3 p = teleportPosition;
    for (int i = 0; i < kStackLimit && Occupied(p, o); ++i) p.y += kStackStep;
    o.transform().setPosition(p);
    // It arrives at rest: with its falling speed the landing would be a deadly impact.
    body->velocity = Vector3(0);
    body->angularVelocity = Vector3(0);
}

OUTSKIRTS_REGISTER_COMPONENT(TrashHandler);
