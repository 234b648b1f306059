/*
 * Pushes the body upward in a frame where the jump button goes down on ground, or where the player
 * moves against a low step. The button is tested first, so one frame adds at most one of the two
 * forces, and the listeners run only after a force was added.
 */
#include "player/Jump.h"

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "player/GroundCheck.h"

void Jump::Fields(FieldVisitor& f) {
    f("jumpStrength", jumpStrength)("autoJumpStrength", autoJumpStrength)("isSitting", isSitting);
    f("groundCheck0", groundCheck0)("groundCheck1", groundCheck1)("groundCheck2", groundCheck2);
}

void Jump::Awake() { rigidBody_ = GetComponent<Rigidbody>(); }

void Jump::LateUpdate() {
    if (Time::paused()) return;  // the pause menu holds the world still
    Rigidbody* rb = rigidBody_.get();
    if (isSitting || !rb) return;
    const bool manual = Input::GetButtonDown("Jump") && (!groundCheck0 || groundCheck0->isGrounded());
    const bool moving = Input::GetAxis("Horizontal") != 0 || Input::GetAxis("Vertical") != 0;
    // A continuous force for one frame: its effect depends on the mass and the step, as tuned.
    if (manual) {
        // With the default strength of 2 this is a force of 200, against 150 for the step-up.
        rb->AddForce(Vector3(0, jumpStrength * 100, 0), ForceMode::Force);
    } else if (moving && groundCheck1 && groundCheck1->isGrounded() && !(groundCheck2 && groundCheck2->isGrounded())) {
        rb->AddForce(Vector3(0, autoJumpStrength * 75, 0), ForceMode::Force);
    } else {
        return;
    }
    for (auto& listener : Jumped) listener();
}

OUTSKIRTS_REGISTER_COMPONENT(Jump);
