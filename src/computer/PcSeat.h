#pragma once
// The chair in front of a computer: a trigger volume that knows when the player stands in it
// (walking actions are off there), and "Action" to sit down at the computer and stand up again.
// Sitting keeps the player where they are, turned upright in the chair's frame, with the
// computer's on-screen controls.
//
//   zone       playerIsSitting (in the zone), SetSittingState
//   seating    ToggleSitting, Sit, Stand
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Camera;
class Crouch;
class FirstPersonAudio;
class FirstPersonMovement;
class Jump;
class Rigidbody;

class PcSeat : public Component {
    OUTSKIRTS_COMPONENT(PcSeat)
public:
    /// Where the seated player is attached.
    Ref<Transform> seat;
    Ref<FirstPersonMovement> player;
    Ref<Jump> playerJump;
    Ref<Crouch> playerCrouch;
    Ref<FirstPersonAudio> playerSounds;
    Ref<Rigidbody> playerRb;
    /// The player is in this chair's zone.
    bool playerIsSitting = false;
    Ref<Camera> main;

    void Fields(FieldVisitor& f) override;
    /// Finds the player's pieces on "Player" where the scene left them unset.
    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Writes the zone flag into the crouch, jump and footstep pieces and playerIsSitting.
    void SetSittingState(bool isSitting);
    /// Stand() when seated, else Sit(); then flips the player's isSittingInCar.
    void ToggleSitting();
    void Sit();
    void Stand();

private:
    bool IsPlayer(const Collider& other) const;
};
