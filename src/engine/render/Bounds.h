#pragma once
// An axis-aligned box: the extent of a mesh or of a renderer in the world.
#include <limits>

#include "engine/core/Math.h"

struct Bounds {
    Vector3 center{0};
    /// Half the size on each axis.
    Vector3 extents{0};

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    /// Sets the box from its corners.
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    /// Grows the box to hold `p`.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    /// The point of the box nearest to `p` (`p` itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
    bool Intersects(const Bounds& b) const {
        const Vector3 d = glm::abs(b.center - center), e = extents + b.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    /// The box that holds this one after `m` (a local-to-world matrix) moved, turned and scaled it.
    Bounds Transformed(const Matrix4& m) const {
        const Vector3 c = Vector3(m * Vector4(center, 1));
        Vector3 e(0);
        for (int col = 0; col < 3; ++col) e += glm::abs(Vector3(m[col])) * extents[col];
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }
};
