#include "player/FirstPersonLook.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/render/Cursor.h"

void FirstPersonLook::Fields(FieldVisitor& f) {
    f("cameraPivot", cameraPivot)("sensitivity", sensitivity)("degreesPerUnit", degreesPerUnit);
    f("minPitch", minPitch)("maxPitch", maxPitch)("invertY", invertY);
}

void FirstPersonLook::Start() {
    if (Transform* c = cameraPivot.get()) {
        float p = c->localEulerAngles().x;
        pitch_ = p > 180 ? p - 360 : p;
    }
}

void FirstPersonLook::Update() {
    if (Time::paused()) return;  // the pause menu holds the world still
    float dx, dy, k;
    if (Platform::IsMobile()) {
        // The touch pad has already multiplied its drag by the sensitivity: apply it once.
        dx = Input::GetAxis("Camera X");
        dy = Input::GetAxis("Camera Y");
        k = degreesPerUnit;
    } else {
        if (Cursor::visible()) return;  // a menu is open: the mouse belongs to it
        dx = Input::GetAxis("Mouse X") + Input::GetAxis("Camera X");
        dy = Input::GetAxis("Mouse Y") + Input::GetAxis("Camera Y");
        k = sensitivity * degreesPerUnit;
    }
    if (invertY) dy = -dy;
    if (dx != 0) transform().Rotate(Vector3(0, dx * k, 0), true);
    pitch_ = math::Clamp(pitch_ - dy * k, minPitch, maxPitch);
    if (Transform* c = cameraPivot.get()) {
        Vector3 e = c->localEulerAngles();
        e.x = pitch_;
        c->setLocalEulerAngles(e);
    }
}

OUTSKIRTS_REGISTER_COMPONENT(FirstPersonLook);
