/*
 * Each fixed step reads the day fraction once, turns it into two target angles and moves each
 * remembered angle a limited step towards its target before writing it to the hand.
 */
#include "world/Clock.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "world/DayCycleManager.h"

void Clock::Fields(FieldVisitor& f) {
    f("time", time)("hourArrow", hourArrow)("minuteArrow", minuteArrow);
    f("currentHourRotation", currentHourRotation)("currentMinuteRotation", currentMinuteRotation);
}

float Clock::Sweep(float current, float target, float maxDegrees) {
    // At midnight the hour target returns from about -630 to 90. That is 720 degrees, two whole
    // turns, so the wrapped difference stays near zero and the hand does not spin back.
    const float delta = math::DeltaAngle(current, target);
    if (std::abs(delta) <= maxDegrees) return target;
    return current + std::copysign(maxDegrees, delta);
}

void Clock::FixedUpdate() {
    DayCycleManager* day = time.get();
    if (!day) return;
    const float f = day->Fraction();
    const float step = kSweepSpeed * Time::fixedDeltaTime();
    currentHourRotation = Sweep(currentHourRotation, HourTarget(f), step);
    currentMinuteRotation = Sweep(currentMinuteRotation, MinuteTarget(f), step);
    if (Transform* h = hourArrow.get()) h->setLocalEulerAngles({currentHourRotation, 90, 0});
    if (Transform* m = minuteArrow.get()) m->setLocalEulerAngles({currentMinuteRotation, 90, 0});
}

OUTSKIRTS_REGISTER_COMPONENT(Clock);
