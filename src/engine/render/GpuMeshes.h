#pragma once
// Internal to render/: GL buffers of meshes, uploaded on first use and again after edits.
// Vertex layout (shared by every surface shader): 0 position, 1 normal, 2 uv, 3 colour,
// 4..7 the per-instance model matrix.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class Mesh;

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    struct Range {
        int first = 0, count = 0;
    };
    std::vector<Range> submeshes;
};

/// One vertex as the GPU sees it.
struct GpuVertex {
    Vector3 position, normal;
    Vector2 uv;
    Vector4 color;
};

class GpuMeshes {
public:
    /// The GPU copy of `mesh`, uploaded or refreshed as needed (nullptr without GL).
    static const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    /// Points the instance attributes of the bound VAO at `offset` bytes into the instance buffer.
    static void PointInstances(unsigned instanceBuffer, size_t offset);
    /// Draws `count` instances of one submesh of the bound mesh.
    static void Draw(const GpuMesh& m, int submesh, int count);
    /// Frees buffers of meshes that no longer exist (call once per frame).
    static void Sweep();
    static void Shutdown();
    /// Sets the vertex attribute layout of the bound VAO for a GpuVertex buffer.
    static void DescribeVertices();
};
