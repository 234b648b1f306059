#pragma once
// A wall clock: the hour and minute hands follow the day clock, sweeping along the shorter arc
// at up to 720 degrees a second (so at scene start they swing from 12 to the current time).
// A hand's local rotation is (angle, 90, 0): it turns about its local X axis; 90 is twelve o'clock.
//
//   fields     time (the day clock), hourArrow / minuteArrow, currentHourRotation / currentMinuteRotation
//   helpers    HourTarget / MinuteTarget / Sweep
#include "engine/core/Component.h"

class DayCycleManager;

class Clock : public Component {
    OUTSKIRTS_COMPONENT(Clock)
public:
    Ref<DayCycleManager> time;
    Ref<Transform> hourArrow;
    Ref<Transform> minuteArrow;
    float currentHourRotation = 0;
    float currentMinuteRotation = 0;

    void Fields(FieldVisitor& f) override;
    void FixedUpdate() override;

    /// Hand angles (degrees) for a day fraction: two turns of the hour hand a day, 24 of the minute hand.
    static float HourTarget(float fraction) { return 90 - fraction * 720; }
    static float MinuteTarget(float fraction) { return 90 - fraction * 8640; }
    /// `current` moved towards `target` along the shorter arc by at most `maxDegrees`
    /// (exactly `target` once it is within reach).
    static float Sweep(float current, float target, float maxDegrees);
    /// How fast the hands may sweep, degrees per second.
    static constexpr float kSweepSpeed = 720;
};
