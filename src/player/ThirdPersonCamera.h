#pragma once
// The orbit camera around a vehicle, enabled only in the third-person view. It sits behind the
// vehicle (following its heading), the mouse or the right stick turns it around and up or
// down, the scroll wheel sets the distance, and it never goes into the ground or a wall: it
// comes in front of whatever stands between it and the vehicle.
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
    /// Yaw and pitch in degrees, relative to the vehicle's heading.
    float x = 0;
    float y = 15;
    /// The orbit's centre above the target's origin, metres.
    float height = 1.2f;
    /// Lowest and highest pitch, degrees.
    float minPitch = -10, maxPitch = 70;
    /// How quickly the camera swings round behind a turning vehicle, per second.
    float followRate = 4;

    void Fields(FieldVisitor& f) override;
    void LateUpdate() override;

    /// Orbits `t` from now on, starting behind it.
    void Follow(Transform* t);

private:
    float heading_ = 0;
};
