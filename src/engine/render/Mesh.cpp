/*
 * Keeps triangle meshes as editable arrays and hands out shared ones by key. Load looks in a
 * process-wide cache, then among the built-in shapes, then in a JSON file read through Fields.
 * Edits to the arrays end in Touch, which raises the version and marks the bounds stale; the box
 * is worked out again only when bounds() is next asked for. The submesh list keeps at least one
 * entry, even after Clear or an input without submeshes.
 */
#include "engine/render/Mesh.h"

#include <map>
#include <stdexcept>

#include "engine/data/AssetPaths.h"
#include "engine/render/AssetFile.h"

namespace {
std::map<std::string, std::shared_ptr<Mesh>>& Cache() {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    return cache;
}

// "sphere", "capsule" and "cylinder" may end in their number of segments around ("sphere8"):
// small props need far fewer triangles than the default, and every triangle costs on software GL.
std::shared_ptr<Mesh> MakeBuiltIn(const std::string& key) {
    if (key == "box" || key == "cube") return Mesh::Box();
    if (key == "plane") return Mesh::Plane();
    if (key == "quad") return Mesh::Quad();
    // For "sphere8" the first digit is at 6, so the shape is "sphere" and segments is 8. Without
    // digits, substr takes the whole key and segments stays 0, which selects the default below.
    const size_t digits = key.find_first_of("0123456789");
    const std::string shape = key.substr(0, digits);
    int segments = 0;
    if (digits != std::string::npos) {
        // At most two characters, all digits, may follow the shape, so stoi cannot throw.
        // "sphere100" and "sphere2" return nullptr, and Load then looks for a mesh file of that
        // name.
        if (key.size() - digits > 2 || key.find_first_not_of("0123456789", digits) != std::string::npos) return nullptr;
        segments = std::stoi(key.substr(digits));
        if (segments < 3) return nullptr;
    }
    if (shape == "sphere") return Mesh::Sphere(0.5f, segments ? segments : 24);
    if (shape == "capsule") return Mesh::Capsule(0.5f, 2, segments ? segments : 16);
    if (shape == "cylinder") return Mesh::Cylinder(0.5f, 2, segments ? segments : 24);
    return nullptr;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Load(const std::string& key) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m = MakeBuiltIn(key);
    if (!m) {
        m = std::make_shared<Mesh>();
        AssetFile::Read(AssetPaths::Resolve("meshes/" + key + ".json"), [&](FieldVisitor& f) { m->Fields(f); });
    }
    m->key = key;
    if (m->name.empty()) m->name = key;
    // Stored only after loading succeeds: an exception from the read leaves no half-filled entry
    // behind, and the next Load of that key tries again.
    cache[key] = m;
    return m;
}

void Mesh::Fields(FieldVisitor& f) {
    f("name", name)("closed", closed)("vertices", vertices_)("normals", normals_)("uv", uv_)("colors", colors_)(
        "submeshes", submeshes_);
    // The visitor works on the members directly, past the setters, so the one-submesh minimum and
    // the Touch have to be restored here.
    if (submeshes_.empty()) submeshes_.resize(1);
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int> indices) {
    submeshes_.assign(1, std::move(indices));
    Touch();
}

void Mesh::SetSubMeshCount(int n) {
    submeshes_.resize(static_cast<size_t>(std::max(1, n)));
    Touch();
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // Static, because the function returns a reference: an out-of-range submesh yields an empty
    // list that outlives the call.
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return submeshes_[static_cast<size_t>(submesh)];
}

void Mesh::SetTriangles(std::vector<int> indices, int submesh) {
    if (submesh < 0) return;
    // Grows the list as needed: setting submesh 3 on a mesh with one leaves submeshes 1 and 2
    // present but empty.
    if (submesh >= subMeshCount()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
    submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    Touch();
}

int Mesh::triangleCount() const {
    size_t n = 0;
    // Divided per submesh, so leftover indices never combine across lists: sizes 5 and 4 give 1 +
    // 1 triangles, not 3.
    for (auto& s : submeshes_) n += s.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3(0));
    const int count = vertexCount();
    for (auto& s : submeshes_) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const int a = s[i], b = s[i + 1], c = s[i + 2];
            // A triangle with an index outside the vertex array is skipped whole, before it can
            // read or write past the end.
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            // Clockwise front faces: (b - a) × (c - a) points out of the front, scaled by area.
            const Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    // Vertices without a usable triangle, or whose faces cancel out, have a near-zero sum that
    // normalize would turn into NaN; they point up instead.
    for (auto& v : n) v = glm::length(v) > 1e-12f ? glm::normalize(v) : Vector3(0, 1, 0);
    normals_ = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    bounds_ = Bounds();
    if (!vertices_.empty()) {
        // Starts from a real vertex rather than zero, so the box of a mesh away from the origin
        // does not stretch to include it.
        Vector3 lo = vertices_[0], hi = vertices_[0];
        for (auto& v : vertices_) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_.SetMinMax(lo, hi);
    }
    boundsDirty_ = false;
}

const Bounds& Mesh::bounds() const {
    // The cast lets a const read refresh the cache; only the two mutable bounds members are
    // written, and the version stays as it was.
    if (boundsDirty_) const_cast<Mesh*>(this)->RecalculateBounds();
    return bounds_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    submeshes_.assign(1, {});
    Touch();
}

std::shared_ptr<Mesh> Mesh::Copy() const {
    // The new mesh starts at version 1 with stale bounds, so its box is computed on first use.
    // Versions of different meshes are therefore not comparable without also comparing the mesh.
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->closed = closed;
    m->vertices_ = vertices_;
    m->normals_ = normals_;
    m->uv_ = uv_;
    m->colors_ = colors_;
    m->submeshes_ = submeshes_;
    return m;
}
