/*
 * Exposes the settings that joints share, and enters or leaves the scene's physics world as the
 * joint is enabled or disabled.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

void Joint::Fields(FieldVisitor& f) {
    f("connectedBody", connectedBody)("anchor", anchor)("connectedAnchor", connectedAnchor)(
        "autoConfigureConnectedAnchor", autoConfigureConnectedAnchor)("axis", axis)("enableCollision", enableCollision)(
        "breakForce", breakForce)("breakTorque", breakTorque);
}

void Joint::OnEnable() { PhysicsWorld::Of(gameObject().scene()).Add(*this); }

void Joint::OnDisable() {
    // Unlike Of, FindService makes no world when the scene has none.
    if (auto* world = gameObject().scene().FindService<PhysicsWorld>()) world->Remove(*this);
}
