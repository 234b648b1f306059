#pragma once
// Crouching: presses of "Crouch" toggle it; while crouched the camera is lower, the capsule
// shorter and the walking speed given by a speed override.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FirstPersonMovement;
class CapsuleCollider;

class Crouch : public Component {
    OUTSKIRTS_COMPONENT(Crouch)
public:
    Ref<Transform> cameraPivot;
    /// Walking speed while crouched.
    float crouchSpeed = 2;
    /// How much lower the camera and the top of the capsule go.
    float crouchDepth = 0.7f;
    /// Metres per second the camera moves between the heights.
    float transitionSpeed = 4;
    /// Set by seats; no crouching while seated.
    bool IsSittingInCar = false;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    /// Stands up (seats call it when the player leaves them).
    void Action();
    bool isCrouched() const { return crouched_; }

private:
    void SetCrouched(bool on);
    Ref<FirstPersonMovement> movement_;
    Ref<CapsuleCollider> capsule_;
    bool crouched_ = false;
    float standingCameraY_ = 0;
    float standingHeight_ = 0;
    Vector3 standingCenter_{0};
};
