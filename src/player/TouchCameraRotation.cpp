/*
 * Orbits a target with a single finger. Awake takes the starting angles from the camera's own
 * pose; LateUpdate adds the finger's offset to them and places the camera at the fixed distance,
 * facing the target.
 */
#include "player/TouchCameraRotation.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"

void TouchCameraRotation::Fields(FieldVisitor& f) {
    f("target", target)("distance", distance)("minDistance", minDistance)("maxDistance", maxDistance);
}

void TouchCameraRotation::Awake() {
    const Vector3 e = transform().eulerAngles();
    x = e.y;
    y = e.x;
}

void TouchCameraRotation::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    if (Input::touchCount() == 1) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            touchStart = touch.position;
        } else if (touch.phase == TouchPhase::Moved) {
            // touchStart stays where the finger landed, so the whole offset is added on each Moved
            // frame: 100 units to the right add 0.3 degrees every time.
            x += (touch.position.x - touchStart.x) * 0.003f;
            y -= (touch.position.y - touchStart.y) * 0.0045f;
        }
    }
    // Euler angles read back in 0..360: a pitch of -10 degrees arrives as 350.
    if (y > 180) y -= 360;
    // Must follow the wrap above: 350 would otherwise clamp to 90 instead of becoming -10.
    y = math::Clamp(y, -90, 90);
    const Quaternion r = math::Euler(y, x, 0);
    transform().SetPositionAndRotation(t->position() + r * Vector3(0, 0, -distance), r);
}

OUTSKIRTS_REGISTER_COMPONENT(TouchCameraRotation);
