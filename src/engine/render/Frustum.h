#pragma once
// Internal to render/: the six planes of a view-projection, for culling boxes.
#include <array>

#include "engine/render/Bounds.h"

class Frustum {
public:
    /// Planes of a GL clip-space projection (Gribb and Hartmann).
    explicit Frustum(const Matrix4& viewProj) {
        const glm::mat4 m = glm::transpose(viewProj);
        planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (auto& p : planes_) p /= glm::length(Vector3(p));
    }
    /// False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& b) const {
        for (const auto& p : planes_) {
            const Vector3 n(p);
            const float r = glm::dot(b.extents, glm::abs(n));
            if (glm::dot(n, b.center) + p.w + r < 0) return false;
        }
        return true;
    }

private:
    std::array<Vector4, 6> planes_;
};
