/*
 * Gathers world-space triangles on the CPU and draws them in batches without instancing. After
 * Clear, each Begin opens a batch that the following quads and segments extend. The first Draw
 * uploads everything and later ones reuse it, so one upload serves both the opaque and the
 * transparent pass. All geometry must therefore be added before the first Draw, as only Clear asks
 * for a new upload.
 */
#include "engine/render/DynamicGeometry.h"

#include <epoxy/gl.h>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SurfaceShaders.h"

DynamicGeometry::DynamicGeometry() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    GpuMeshes::DescribeVertices();
    // The vertex array records this binding, so it must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
}

DynamicGeometry::~DynamicGeometry() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void DynamicGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    uploaded_ = false;
}

void DynamicGeometry::Begin(Material* material, bool lit, bool transparent) {
    // The batch keeps a plain pointer, so the material must live until the last Draw. Quads and
    // segments need a batch opened here first, since they extend batches_.back().
    batches_.push_back({material, lit, transparent, static_cast<int>(indices_.size()), 0});
}

void DynamicGeometry::AddQuad(const Vector3 (&c)[4], const Color& color, const Vector3& normal) {
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const Vector4 col(color.r, color.g, color.b, color.a);
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({c[i], normal, uv[i], col});
    // Two triangles share the diagonal from corner 0 to corner 2: with base 8 the indices are 8,
    // 9, 10 and 8, 10, 11.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().indexCount += 6;
}

void DynamicGeometry::AddStripSegment(const Vector3& a0, const Vector3& a1, const Color& ca, const Vector3& b0,
                                      const Vector3& b1, const Color& cb, float va, float vb) {
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const Vector4 colA(ca.r, ca.g, ca.b, ca.a), colB(cb.r, cb.g, cb.b, cb.a);
    const Vector3 up(0, 1, 0);
    vertices_.push_back({a0, up, {0, va}, colA});
    vertices_.push_back({a1, up, {1, va}, colA});
    // b1 goes before b0 so that the four points run round the quad; the other order would fold it.
    vertices_.push_back({b1, up, {1, vb}, colB});
    vertices_.push_back({b0, up, {0, vb}, colB});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().indexCount += 6;
}

void DynamicGeometry::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // This binding lands in the current vertex array, so Draw binds vao_ before uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    uploaded_ = true;
}

void DynamicGeometry::Draw(SurfaceShaders& shaders, bool transparent, RenderStats& stats) {
    if (indices_.empty()) return;
    glBindVertexArray(vao_);
    if (!uploaded_) Upload();
    // Vertices are already in world space: the instance matrix is a constant identity.
    for (int i = 0; i < 4; ++i) {
        glDisableVertexAttribArray(4 + i);
        Vector4 col(0);
        col[i] = 1;
        // These constants are context state, not part of the vertex array, so they are set on each
        // Draw. The zeros in the bottom row mean no dither and no instance colour, leaving the
        // colour to SetMaterial.
        glVertexAttrib4f(4 + i, col.x, col.y, col.z, col.w);
    }
    glDisable(GL_CULL_FACE);
    for (const Batch& b : batches_) {
        if (b.transparent != transparent || b.indexCount == 0) continue;
        // Lit batches take the sun's shadow and every light of the camera.
        const unsigned features = b.lit ? DrawList::MaterialFeatures(*b.material) | kShadows : kUnlit;
        ShaderProgram& program = shaders.Use(features, b.lit ? ~0u : 0u);
        DrawList::SetMaterial(program, *b.material);
        // The offset is in bytes: a batch starting at index 12 reads from byte 48.
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += b.indexCount / 3;
    }
    glEnable(GL_CULL_FACE);
}
