#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size (y grows upwards,
// as in the virtual input layer's pointer coordinates).
#include "engine/core/Math.h"

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    /// Inclusive at the lower-left edges, exclusive at the upper-right ones.
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    /// The overlap of two rects (zero-sized when they do not overlap).
    UiRect Intersect(const UiRect& o) const;
    static UiRect MinMax(const Vector2& lo, const Vector2& hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    bool operator==(const UiRect&) const = default;
};

inline UiRect UiRect::Intersect(const UiRect& o) const {
    const Vector2 lo = glm::max(min(), o.min());
    const Vector2 hi = glm::max(lo, glm::min(max(), o.max()));
    return MinMax(lo, hi);
}
