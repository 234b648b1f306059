#pragma once
// A spring with a damper pulling towards a target (wheel suspensions, hinge springs).
#include "engine/core/Fields.h"

struct JointSpring {
    /// Newtons per metre (per degree for hinges).
    float spring = 0;
    /// Newton seconds per metre (per degree for hinges).
    float damper = 0;
    /// Rest point: for wheels 0 = fully extended .. 1 = fully compressed; for hinges degrees.
    float targetPosition = 0;
    void Fields(FieldVisitor& f) { f("spring", spring)("damper", damper)("targetPosition", targetPosition); }
};
