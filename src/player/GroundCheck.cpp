#include "player/GroundCheck.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

bool GroundCheck::isGrounded() const {
    // The probe sits inside the player's own capsule; its colliders never count as ground.
    const Rigidbody* own = gameObject().GetComponentInParent<Rigidbody>();
    for (Collider* c : Physics::OverlapSphere(transform().position(), radius, layerMask)) {
        if (c->isTrigger) continue;
        if (own && c->attachedRigidbody() == own) continue;
        return true;
    }
    return false;
}

OUTSKIRTS_REGISTER_COMPONENT(GroundCheck);
