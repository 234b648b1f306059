#pragma once
// A half-line in world space: cameras make them from screen points, physics casts them.
#include "engine/core/Math.h"

struct Ray {
    Vector3 origin{0};
    /// Unit length (the constructor normalises it).
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(math::Normalized(d)) {}
    /// The point `distance` metres along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
