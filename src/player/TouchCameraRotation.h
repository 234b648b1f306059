#pragma once
// The one-finger orbit camera of touch screens: a finger held away from where it touched
// down keeps turning the camera, faster the further away it is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TouchCameraRotation : public Component {
    OUTSKIRTS_COMPONENT(TouchCameraRotation)
public:
    Ref<Transform> target;
    float distance = 10;
    float minDistance = 5;
    float maxDistance = 15;
    /// Yaw and pitch in degrees.
    float x = 0;
    float y = 0;
    Vector2 touchStart{0};

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;
};
