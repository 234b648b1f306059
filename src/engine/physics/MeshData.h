#pragma once
// Plain triangle geometry for mesh colliders: positions in the object's local space and three
// indices per triangle. Any mesh source (the renderer's meshes, generated ground) can fill it.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    void Fields(FieldVisitor& f) { f("vertices", vertices)("triangles", triangles); }
};
