/*
 * Ties a collider's enable, disable and destroy callbacks to its scene's physics world, and
 * answers body and bounds lookups.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Simulation.h"

void Collider::Fields(FieldVisitor& f) { f("isTrigger", isTrigger)("material", material); }

void Collider::OnEnable() { PhysicsWorld::Of(gameObject().scene()).Add(*this); }

void Collider::OnDisable() {
    // Looks the world up without creating one, so a scene that has none is left alone.
    if (auto* world = gameObject().scene().FindService<PhysicsWorld>()) world->Remove(*this);
}

void Collider::OnDestroy() {
    if (auto* world = gameObject().scene().FindService<PhysicsWorld>()) world->Forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Without a link, each call searches the object and its parents instead.
    return link_ ? attached_.get() : gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
    min = max = Vector3(0);
    if (auto* world = gameObject().scene().FindService<PhysicsWorld>()) world->simulation().GetBounds(*this, min, max);
}
