#pragma once
// What a collider stands for, in its object's local space, before scaling. Two equal
// descriptions make the same shape, so the world rebuilds a shape only when this changes.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct MeshData;

namespace physics_detail {

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Terrain, Wheel };

struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0};
    /// Box: size. Sphere: radius in x. Capsule: radius in x, height in y. Terrain: size.
    Vector3 size{0};
    /// Capsule axis 0..2.
    int direction = 1;
    bool convex = false;
    const MeshData* mesh = nullptr;
    const std::vector<float>* heights = nullptr;
    int resolution = 0;
    /// Changes when the mesh or the heights change.
    uint64_t dataVersion = 0;
    bool operator==(const ShapeDesc&) const = default;
};

}  // namespace physics_detail
