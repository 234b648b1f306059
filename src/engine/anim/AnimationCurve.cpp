#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    // Scene data need not list keys in order; a curve has a handful, so sorting a copy is cheap.
    std::vector<Keyframe> k = keys;
    std::sort(k.begin(), k.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!(t > k.front().time)) return k.front().value;  // NaN time reads as the first key
    if (t >= k.back().time) return k.back().value;
    auto hi = std::upper_bound(k.begin(), k.end(), t, [](float v, const Keyframe& key) { return v < key.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
}
