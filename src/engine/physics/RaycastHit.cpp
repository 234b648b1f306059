/*
 * Reaches the hit collider's body and transform through its Ref, giving null once the collider is
 * destroyed.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}
