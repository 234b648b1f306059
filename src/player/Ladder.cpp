#include "player/Ladder.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/FirstPersonMovement.h"

void Ladder::OnTriggerStay(Collider& other) {
    auto* player = other.gameObject().GetComponent<FirstPersonMovement>();
    if (!player || Input::GetAxis("Vertical") <= 0) return;
    // Walking keeps the vertical velocity, so the gains add up while forward is held.
    Rigidbody* rb = player->rigidBody.get();
    if (!rb) return;
    if (Transform* exit = topExit.get(); exit && rb->position().y >= exit->position().y - exitReach) {
        // A deliberate step onto the landing: the body would otherwise bump under its edge or
        // be carried over it by the climbing speed.
        player->transform().setPosition(exit->position());
        rb->velocity = Vector3(0);
        return;
    }
    if (rb->velocity.y < maxClimbSpeed) rb->velocity.y = std::min(rb->velocity.y + 1, maxClimbSpeed);
}

OUTSKIRTS_REGISTER_COMPONENT(Ladder);
