#pragma once
// Triangle meshes: shared assets with editable vertices, one triangle list per material slot.
//
//   assets      Mesh::Load("box") — "box" (alias "cube"), "sphere", "capsule", "cylinder" (these
//               three may end in their segments around, 3 to 99: "sphere8" for a small prop),
//               "plane" (10 × 10 m, facing up), "quad" (1 × 1 m, facing -Z, seen by a camera
//               looking along +Z); or assets/meshes/NAME.json; or inline in a scene:
//               {"vertices": [[x,y,z],...], "submeshes": [[0,1,2,...]], "uv": [[u,v],...],
//               "closed": true} (one index list per material slot; normals are computed when not
//               given; "closed" as the field below)
//   shapes      Mesh::Box / Sphere / Capsule / Cylinder / Plane / Quad / Heightmap
//   vertices    vertices / normals / uv / colors with setters, vertexCount
//   triangles   triangles (all) / GetTriangles(submesh) / SetTriangles, subMeshCount
//   derived     RecalculateNormals / RecalculateBounds / bounds
//   copies      Copy (a renderer's own mesh for vertex editing)
//
// Triangles wind clockwise when seen from the front (left-handed, like the rest of the engine).
// Editing through the setters bumps version(), which tells the renderer to upload again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

class Mesh {
public:
    /// The cache key it was loaded from ("" for meshes made at run time).
    std::string key;
    std::string name;
    /// No light from outside meets the back of one of its triangles first: a closed shape, a
    /// height field, or one open only underneath (a trunk, a cone). Shadow maps leave its back
    /// faces out; the box, sphere, capsule, cylinder and height field shapes are closed.
    bool closed = false;

    Mesh() = default;
    /// A cached shared mesh by name (see the list above); throws std::runtime_error when unknown.
    static std::shared_ptr<Mesh> Load(const std::string& key);
    /// Inline form and scene dumps.
    void Fields(FieldVisitor& f);

    // ---- shapes (new meshes every call) -------------------------------------------------
    /// Box centred on the origin; 24 vertices so that each face has its own normals.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1));
    /// UV sphere of `radius` with `segments` around and `segments`/2 rings.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24);
    /// Capsule along Y, total height `height` (caps included).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16);
    /// Cylinder along Y, centred on the origin, with caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
    /// Flat grid in XZ facing +Y, `size` metres on a side with `cells` quads per side.
    static std::shared_ptr<Mesh> Plane(float size = 10, int cells = 10);
    /// Single quad in XY facing -Z.
    static std::shared_ptr<Mesh> Quad(float size = 1);
    /// Grid in XZ from a row-major `resolution` × `resolution` height field (values 0..1, scaled by
    /// size.y), `size.x` × `size.z` metres, starting at the origin; row index runs along Z.
    static std::shared_ptr<Mesh> Heightmap(const std::vector<float>& heights, int resolution, const Vector3& size);

    // ---- vertices -----------------------------------------------------------------------
    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> v);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> n);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    /// Per-vertex colours (empty: white).
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> c);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // ---- triangles ----------------------------------------------------------------------
    /// Every submesh's indices, one after another.
    std::vector<int> triangles() const;
    /// Replaces everything with a single submesh.
    void SetTriangles(std::vector<int> indices);
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int n);
    const std::vector<int>& GetTriangles(int submesh) const;
    void SetTriangles(std::vector<int> indices, int submesh);
    /// Triangles over all submeshes.
    int triangleCount() const;

    // ---- derived data -------------------------------------------------------------------
    /// Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    /// Bounds from the vertices.
    void RecalculateBounds();
    /// Local-space box around the vertices (kept up to date by the setters).
    const Bounds& bounds() const;
    /// Removes every vertex and triangle.
    void Clear();

    /// A deep copy without a key, for editing on one renderer only.
    std::shared_ptr<Mesh> Copy() const;
    /// Changes whenever vertices or triangles change.
    uint64_t version() const { return version_; }

private:
    void Touch() {
        ++version_;
        boundsDirty_ = true;
    }
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> submeshes_{1};
    mutable Bounds bounds_;
    mutable bool boundsDirty_ = true;
    uint64_t version_ = 1;
};
