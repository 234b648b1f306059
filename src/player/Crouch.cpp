/*
 * Switches between standing and crouched, with SetCrouched as the one place that changes the
 * state. Speed and capsule change at once, while Update moves the camera gradually towards its new
 * height. Awake records the standing measures, and both poses are computed from these, so repeated
 * toggles do not drift.
 */
#include "player/Crouch.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "player/FirstPersonMovement.h"

void Crouch::Fields(FieldVisitor& f) {
    f("cameraPivot", cameraPivot)("crouchSpeed", crouchSpeed)("crouchDepth", crouchDepth);
    f("transitionSpeed", transitionSpeed)("IsSittingInCar", IsSittingInCar);
}

void Crouch::Awake() {
    movement_ = GetComponent<FirstPersonMovement>();
    capsule_ = GetComponent<CapsuleCollider>();
    if (Transform* c = cameraPivot.get()) standingCameraY_ = c->localPosition().y;
    if (CapsuleCollider* cap = capsule_.get()) {
        standingHeight_ = cap->height;
        standingCenter_ = cap->center;
    }
}

void Crouch::Update() {
    if (Time::paused()) return;  // the pause menu holds the world still
    if (!IsSittingInCar && Input::GetButtonDown("Crouch")) SetCrouched(!crouched_);
    if (Transform* c = cameraPivot.get()) {
        Vector3 p = c->localPosition();
        const float target = standingCameraY_ - (crouched_ ? crouchDepth : 0);
        // With the default depth 0.7 and speed 4, the camera needs about 0.175 seconds; toggling
        // midway simply turns it round from where it is.
        p.y = math::MoveTowards(p.y, target, transitionSpeed * Time::deltaTime());
        c->setLocalPosition(p);
    }
}

void Crouch::Action() { SetCrouched(false); }

void Crouch::SetCrouched(bool on) {
    // Keeps pushes and pops of the speed override paired: Action on a standing player must not pop
    // an override.
    if (on == crouched_) return;
    crouched_ = on;
    if (FirstPersonMovement* m = movement_.get()) {
        if (on)
            m->speedOverrides.push_back([this] { return crouchSpeed; });
        else if (!m->speedOverrides.empty())
            m->speedOverrides.pop_back();
    }
    if (CapsuleCollider* cap = capsule_.get()) {
        // Shrink from the top so the feet stay on the ground.
        cap->height = on ? standingHeight_ - crouchDepth : standingHeight_;
        // Lowering the centre by half the lost height keeps the bottom in place: height 1.8 with
        // centre 0.9 becomes 1.1 with centre 0.55, and the bottom stays at 0.
        cap->center = standingCenter_ - Vector3(0, on ? crouchDepth / 2 : 0, 0);
    }
}

OUTSKIRTS_REGISTER_COMPONENT(Crouch);
