#pragma once
// A vehicle seat's trigger volume. While the player stands in it the seat counts as "in the
// zone" (no jumping, crouching or footsteps); on a car seat (`isCar`) the "Action" button
// attaches the player to `seat` and back. The bus uses the same seat.
//
//   zone       playerIsSitting, SetSittingState
//   seating    ToggleSitting, Sit, Stand (Stand is also how a crash throws the driver out)
//
// Sitting puts the player on `seat` (its origin is where the player's feet go), facing along
// the vehicle. Standing puts them on the ground beside the vehicle on the first free side:
// the driver's side, then the other side, then behind and in front; never inside geometry.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Camera;
class Crouch;
class FirstPersonAudio;
class FirstPersonMovement;
class Jump;
class Rigidbody;

class CarEnter : public Component {
    OUTSKIRTS_COMPONENT(CarEnter)
public:
    /// The seat the player is attached to.
    Ref<Transform> seat;
    Ref<FirstPersonMovement> player;
    Ref<Jump> playerJump;
    Ref<Crouch> playerCrouch;
    Ref<FirstPersonAudio> playerSounds;
    Ref<Rigidbody> playerRb;
    Ref<Camera> main;
    /// The player is inside this seat's zone (walking actions are off).
    bool playerIsSitting = false;
    /// "Action" gets in and out; otherwise the seat only tracks the zone.
    bool isCar = true;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Writes the zone flag into the crouch, jump and footstep components and playerIsSitting.
    void SetSittingState(bool isSitting);
    /// Stand() when the player is attached to a seat, else Sit(); then flips isSittingInCar.
    void ToggleSitting();
    /// Attaches the player to the seat.
    void Sit();
    /// Detaches the player and puts them beside the vehicle.
    void Stand();
    /// Where a player getting out would stand: the first free spot beside the vehicle.
    Vector3 ExitPoint() const;

private:
    Rigidbody* VehicleBody() const;
};
