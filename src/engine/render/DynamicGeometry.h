#pragma once
// Internal to render/: geometry rebuilt every frame on the CPU (particles, lines, far tree
// billboards), streamed into one buffer and drawn in a few batches.
#include <vector>

#include "engine/render/GpuMeshes.h"

class Material;
class SurfaceShaders;
struct RenderStats;

class DynamicGeometry {
public:
    DynamicGeometry();
    ~DynamicGeometry();

    void Clear();
    /// Starts a batch drawn with `material`; `lit` false draws it unlit whatever its shader.
    void Begin(Material* material, bool lit, bool transparent);
    /// Adds a quad (corners in order around it) to the current batch.
    void AddQuad(const Vector3 (&corners)[4], const Color& color, const Vector3& normal);
    /// Adds a strip segment between two pairs of points.
    void AddStripSegment(const Vector3& a0, const Vector3& a1, const Color& ca, const Vector3& b0, const Vector3& b1,
                         const Color& cb, float va, float vb);
    /// Draws the batches of one kind (opaque or transparent).
    void Draw(SurfaceShaders& shaders, bool transparent, RenderStats& stats);

private:
    struct Batch {
        Material* material;
        bool lit, transparent;
        int firstIndex = 0, indexCount = 0;
    };
    void Upload();
    std::vector<GpuVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    bool uploaded_ = false;
};
