#pragma once
// A value over time given by keys, for tuning curves kept in scene data (light over the day).
//
//   scene file   {"keys": [{"time": 0, "value": 0.05}, {"time": 0.5, "value": 1}]}
//   evaluation   linear between keys sorted by time, the end values held outside them
//   bad data     no keys: Evaluate returns 0 (IsEmpty tells, so the owner can log it once)
#include <vector>

#include "engine/core/Fields.h"

struct Keyframe {
    float time = 0;
    float value = 0;
    void Fields(FieldVisitor& f) { f("time", time)("value", value); }
};

struct AnimationCurve {
    std::vector<Keyframe> keys;

    void Fields(FieldVisitor& f) { f("keys", keys); }
    /// The curve's value at `t`; 0 for a curve without keys, never NaN for finite keys.
    float Evaluate(float t) const;
    bool IsEmpty() const { return keys.empty(); }
};
