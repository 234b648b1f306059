#pragma once
// The orbit camera around a vehicle, enabled only in the third-person view.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ThirdPersonCamera : public Component {
    OUTSKIRTS_COMPONENT(ThirdPersonCamera)
public:
    /// The vehicle point to orbit.
    Ref<Transform> target;
    float distance = 10;
    float minDistance = 5;
    float maxDistance = 15;
    float zoomSpeed = 1;
    float xSpeed = 120;
    float ySpeed = 120;
    /// Yaw and pitch in degrees.
    float x = 0;
    float y = 0;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void LateUpdate() override;
};
