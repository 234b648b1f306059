#include "vehicles/CarEnter.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "player/Crouch.h"
#include "player/FirstPersonAudio.h"
#include "player/FirstPersonMovement.h"
#include "player/Jump.h"

void CarEnter::Fields(FieldVisitor& f) {
    f("seat", seat)("player", player)("playerJump", playerJump)("playerCrouch", playerCrouch);
    f("playerSounds", playerSounds)("playerRb", playerRb)("main", main)("playerIsSitting", playerIsSitting);
    f("isCar", isCar);
}

OUTSKIRTS_REGISTER_COMPONENT(CarEnter);
