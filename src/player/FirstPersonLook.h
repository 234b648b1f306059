#pragma once
// Looking around: the mouse (desktop, while the cursor is locked) or the touch pad (phones,
// through "Camera X"/"Camera Y") turns the body and pitches the camera.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FirstPersonLook : public Component {
    OUTSKIRTS_COMPONENT(FirstPersonLook)
public:
    /// The camera to pitch (a child of the body).
    Ref<Transform> cameraPivot;
    /// Multiplies the look input; the pause menu's sensitivity slider sets it.
    float sensitivity = 1.6f;
    /// Degrees per unit of "Mouse X"/"Mouse Y" at sensitivity 1.
    float degreesPerUnit = 2;
    /// Pushing forward looks down (the pause menu's "invert mouse Y").
    bool invertY = false;
    float minPitch = -85;
    float maxPitch = 85;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    float pitch() const { return pitch_; }

private:
    float pitch_ = 0;
};
