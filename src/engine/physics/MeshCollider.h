#pragma once
// A collider made of triangles. Non-convex meshes suit static ground and kinematic bodies; a
// dynamic body needs `convex` (the hull of the vertices), and a non-convex mesh on one is
// treated as convex with a logged warning.
//
//   mesh        sharedMesh / SetMesh (scene files: "sharedMesh": {"vertices": [...], "triangles": [...]})
//   source      SetMeshSource: where a collider without triangles of its own gets them
//               (the renderer registers one that reads the object's mesh)
#include <cstdint>
#include <functional>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshData.h"

class MeshCollider final : public Collider {
    OUTSKIRTS_COMPONENT(MeshCollider)
public:
    /// Use the convex hull of the vertices.
    bool convex = false;

    /// Fills `out` with the triangles of `object`; false when it has none.
    using MeshSource = std::function<bool(const Object& object, MeshData& out)>;
    /// Sets the global mesh source (one for the whole engine; empty clears it).
    static void SetMeshSource(MeshSource source);

    void Fields(FieldVisitor& f) override;
    /// Takes the triangles from the source when it has none of its own.
    void OnEnable() override;
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

    /// The triangles in use (own ones, or those taken from the mesh source).
    const MeshData& sharedMesh() const { return mesh_; }
    /// Replaces the triangles; the collider is rebuilt at the next physics step.
    void SetMesh(MeshData mesh);

private:
    MeshData mesh_;
    uint64_t version_ = 1;
};
