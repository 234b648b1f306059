#include "player/ThirdPersonCamera.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"

void ThirdPersonCamera::Fields(FieldVisitor& f) {
    f("target", target)("distance", distance)("minDistance", minDistance)("maxDistance", maxDistance);
    f("zoomSpeed", zoomSpeed)("xSpeed", xSpeed)("ySpeed", ySpeed);
}

void ThirdPersonCamera::Start() {
    const Vector3 e = transform().eulerAngles();
    x = e.y;
    y = e.x;
}

void ThirdPersonCamera::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    if (Platform::Current() == RuntimePlatform::Android) {
        x += Input::GetAxis("Camera X") * xSpeed * 0.02f;
        y -= Input::GetAxis("Camera Y") * ySpeed * 0.02f;
    } else {
        x += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
        y -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
        distance -= Input::GetAxis("Mouse ScrollWheel") * zoomSpeed;
    }
    distance = math::Clamp(distance, minDistance, maxDistance);
    const Quaternion r = math::Euler(y, x, 0);
    transform().SetPositionAndRotation(t->position() + r * Vector3(0, 0, -distance), r);
}

OUTSKIRTS_REGISTER_COMPONENT(ThirdPersonCamera);
