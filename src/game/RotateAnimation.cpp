/*
 * Each frame adds speed times the frame time to one stored Euler angle; fmod wraps it, so 361
 * degrees becomes 1.
 */
#include "game/RotateAnimation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

void RotateAnimation::Start() { angles_ = transform().localEulerAngles(); }

void RotateAnimation::Update() {
    float& a = angles_[static_cast<int>(mode)];
    a = std::fmod(a + Time::deltaTime() * speed, 360.0f);
    transform().setLocalEulerAngles(angles_);
}

OUTSKIRTS_REGISTER_COMPONENT(RotateAnimation);
