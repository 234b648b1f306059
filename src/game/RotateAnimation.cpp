#include "game/RotateAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

void RotateAnimation::Update() {
    Vector3 e = transform().localEulerAngles();
    e[static_cast<int>(mode)] += Time::deltaTime() * speed;
    transform().setLocalEulerAngles(e);
}

OUTSKIRTS_REGISTER_COMPONENT(RotateAnimation);
