/*
 * Lets the player sit down at the computer and get up again. The trigger callbacks keep
 * playerIsSitting, which here means "in the seat's zone", while player->isSittingInCar tells
 * whether the player is actually seated. Within the zone, releasing the Action button makes Update
 * call ToggleSitting, which attaches the body to the seat or frees it.
 */
#include "computer/PcSeat.h"

#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "player/Crouch.h"
#include "player/FirstPersonAudio.h"
#include "player/FirstPersonMovement.h"
#include "player/Jump.h"

void PcSeat::Fields(FieldVisitor& f) {
    f("seat", seat)("player", player)("playerJump", playerJump)("playerCrouch", playerCrouch);
    f("playerSounds", playerSounds)("playerRb", playerRb)("playerIsSitting", playerIsSitting)("main", main);
}

// Fills only the references that are still empty. Without a "Player" object and a set player,
// IsPlayer stays false and Update does nothing.
void PcSeat::Start() {
    Object* body = FindObject("Player");
    if (!body) return;
    if (!player) player = body->GetComponent<FirstPersonMovement>();
    if (!playerJump) playerJump = body->GetComponentInChildren<Jump>();
    if (!playerCrouch) playerCrouch = body->GetComponentInChildren<Crouch>();
    if (!playerSounds) playerSounds = body->GetComponentInChildren<FirstPersonAudio>();
    if (!playerRb) playerRb = body->GetComponent<Rigidbody>();
    if (!main) main = Camera::main();
}

bool PcSeat::IsPlayer(const Collider& other) const { return player && &other.gameObject() == &player->gameObject(); }

// On foot this acts once, on entering; while isSittingInCar is set, each callback sets the flags
// again.
void PcSeat::OnTriggerStay(Collider& other) {
    if (!IsPlayer(other)) return;
    if (!playerIsSitting || player->isSittingInCar) SetSittingState(true);
}

void PcSeat::OnTriggerExit(Collider& other) {
    // An exit while seated is ignored: clearing playerIsSitting would make Update ignore the
    // button that lets the player stand up.
    if (!IsPlayer(other) || !playerIsSitting || player->isSittingInCar) return;
    SetSittingState(false);
    if (playerCrouch) playerCrouch->Action();
}

void PcSeat::Update() {
    if (playerIsSitting && player && Input::GetButtonUp("Action")) ToggleSitting();
}

void PcSeat::SetSittingState(bool isSitting) {
    if (playerCrouch) playerCrouch->IsSittingInCar = isSitting;
    playerIsSitting = isSitting;
    if (playerJump) playerJump->isSitting = isSitting;
    if (playerSounds) playerSounds->isSitting = isSitting;
}

// Sit and Stand leave isSittingInCar alone, so it is flipped here, after the branch has read the
// old value. Needs a player, which Update checks.
void PcSeat::ToggleSitting() {
    if (player->isSittingInCar)
        Stand();
    else
        Sit();
    player->isSittingInCar = !player->isSittingInCar;
}

void PcSeat::Sit() {
    if (playerRb) {
        // A kinematic body without collisions follows the seat and isn't pushed out by the chair.
        playerRb->detectCollisions = false;
        playerRb->isKinematic = true;
    }
    Transform& body = player->transform();
    // Without a seat transform, the body is attached to this object.
    body.SetParent(seat ? seat.get() : &transform(), true);
    // Upright in the chair's frame, keeping the way the player faced (the chair's frame is Y-up).
    body.setLocalEulerAngles({0, body.localEulerAngles().y, 0});
    playerIsSitting = true;
    player->ChangeMobileInput(2);
}

void PcSeat::Stand() {
    if (playerRb) {
        playerRb->detectCollisions = true;
        playerRb->isKinematic = false;
    }
    Transform& body = player->transform();
    body.SetParent(nullptr, true);
    body.setLocalScale({1, 1, 1});
    playerIsSitting = true;  // still in the zone
    player->ChangeMobileInput(0);
    // The identity rotation, w first: the view looks straight ahead of the body again.
    if (main) main->transform().setLocalRotation(Quaternion(1, 0, 0, 0));
}

OUTSKIRTS_REGISTER_COMPONENT(PcSeat);
