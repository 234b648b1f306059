/*
 * Keeps GL copies of meshes in a cache keyed by mesh address and hands them out for instanced
 * drawing. Get checks that an entry belongs to the same live mesh and the same context, and
 * uploads again when the mesh's version differs. A caller then binds the returned vao, sets the
 * instance attributes with PointInstances and calls Draw. Shutdown has to run while the context is
 * still current, or the buffers are not deleted.
 */
#include "engine/render/GpuMeshes.h"

#include <epoxy/gl.h>

#include <unordered_map>

#include "engine/render/GlDevice.h"
#include "engine/render/Mesh.h"

namespace {
struct Entry {
    std::weak_ptr<const Mesh> owner;
    uint64_t version = 0;
    uint32_t context = 0;
    GpuMesh gpu;
};
std::unordered_map<const Mesh*, Entry> gCache;

// Deletes names only in the context that made them: in a later context the same numbers could
// belong to other objects. Clearing the names makes the next Upload generate new ones.
void Free(Entry& e) {
    if (e.context == GlDevice::context() && GlDevice::ready()) {
        glDeleteVertexArrays(1, &e.gpu.vao);
        glDeleteBuffers(1, &e.gpu.vbo);
        glDeleteBuffers(1, &e.gpu.ibo);
    }
    e.gpu = {};
}

std::vector<GpuVertex> Interleave(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& uv = m.uv();
    const auto& c = m.colors();
    // Meshes written by hand may lack normals; compute them for drawing only.
    std::vector<Vector3> computed;
    const std::vector<Vector3>* normals = &n;
    if (n.size() != v.size()) {
        auto copy = m.Copy();
        copy->RecalculateNormals();
        computed = copy->normals();
        normals = &computed;
    }
    std::vector<GpuVertex> out(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        out[i].position = v[i];
        out[i].normal = (*normals)[i];
        // Uv and colour lists may be shorter than the vertices; the rest get (0, 0) and white.
        out[i].uv = i < uv.size() ? uv[i] : Vector2(0);
        const Color col = i < c.size() ? c[i] : Color::White();
        out[i].color = {col.r, col.g, col.b, col.a};
    }
    return out;
}

void Upload(Entry& e, const Mesh& m) {
    if (!e.gpu.vao) {
        glGenVertexArrays(1, &e.gpu.vao);
        glGenBuffers(1, &e.gpu.vbo);
        glGenBuffers(1, &e.gpu.ibo);
    }
    // The vertex array comes first because it records the attribute pointers and the index buffer
    // bound below.
    glBindVertexArray(e.gpu.vao);
    const std::vector<GpuVertex> verts = Interleave(m);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    GpuMeshes::DescribeVertices();
    std::vector<uint32_t> indices;
    e.gpu.submeshes.clear();
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const auto& tri = m.GetTriangles(s);
        // Leftover indices that make no whole triangle are dropped: 7 / 3 * 3 = 6. Submeshes share
        // one index buffer, so after those 6 indices the next range has first = 6.
        e.gpu.submeshes.push_back({static_cast<int>(indices.size()), static_cast<int>(tri.size() / 3 * 3)});
        // Indices are clamped to the vertex range: with 4 vertices a 9 becomes 3 and a -1 becomes
        // 0.
        for (size_t i = 0; i < tri.size() / 3 * 3; ++i)
            indices.push_back(static_cast<uint32_t>(std::clamp(tri[i], 0, std::max(m.vertexCount() - 1, 0))));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    e.version = m.version();
}
}  // namespace

// glVertexAttribPointer takes the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the
// vertex buffer must be bound before this.
void GpuMeshes::DescribeVertices() {
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
}

// The pointer leads into the cache and holds until Sweep or Shutdown erases the entry.
const GpuMesh* GpuMeshes::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || !GlDevice::ready()) return nullptr;
    Entry& e = gCache[mesh.get()];
    // A different mesh at a reused address, or buffers of an earlier context, start over.
    if (e.owner.lock() != mesh || e.context != GlDevice::context()) {
        Free(e);
        e.owner = mesh;
        e.context = GlDevice::context();
        e.version = 0;
    }
    if (e.version != mesh->version()) Upload(e, *mesh);
    return &e.gpu;
}

void GpuMeshes::PointInstances(unsigned buffer, size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A matrix attribute takes four slots of one column each: i = 2 sets attribute 6 at offset +
    // 32 bytes. Divisor 1 moves on once per instance, not per vertex.
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<void*>(offset + sizeof(Vector4) * i));
        glVertexAttribDivisor(4 + i, 1);
    }
}

void GpuMeshes::Draw(const GpuMesh& m, int submesh, int count) {
    if (submesh < 0 || submesh >= static_cast<int>(m.submeshes.size())) return;
    const auto& r = m.submeshes[static_cast<size_t>(submesh)];
    if (r.count == 0) return;
    // The offset is in bytes: first = 6 starts at byte 24.
    glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(r.first) * sizeof(uint32_t)), count);
}

void GpuMeshes::Sweep() {
    for (auto it = gCache.begin(); it != gCache.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = gCache.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshes::Shutdown() {
    for (auto& [mesh, e] : gCache) Free(e);
    gCache.clear();
}
