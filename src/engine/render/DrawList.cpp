#include "engine/render/DrawList.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <tuple>

#include "engine/core/Object.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainLayer.h"
#include "engine/render/Texture.h"

namespace {
auto Key(const DrawItem& d) {
    return std::make_tuple(d.material, d.terrain, d.mesh->get(), d.submesh, d.receiveShadows, d.wind);
}

bool SameBatch(const DrawItem& a, const DrawItem& b, bool depthOnly) {
    if (depthOnly) return a.mesh->get() == b.mesh->get() && a.submesh == b.submesh;
    return Key(a) == Key(b);
}

void SetTerrain(ShaderProgram& p, const Terrain& t) {
    p.Set("uMode", 2);
    p.Set("uCutoff", -1.0f);
    p.Set("uEmission", Color::Black());
    p.Set("uSmoothness", 0.05f);
    p.Set("uMetallic", 0.0f);
    const Vector3 origin = t.transform().position();
    p.Set("uTerrainRect", Vector4(origin.x, origin.z, t.size.x, t.size.z));
    GpuTextures::Bind(t.splatmap.get(), 2);
    const int count = std::min<int>(static_cast<int>(t.layers.size()), 4);
    Vector4 st[4], tint[4];
    for (int i = 0; i < 4; ++i) {
        const TerrainLayer* l = i < count ? t.layers[static_cast<size_t>(i)].get() : nullptr;
        GpuTextures::Bind(l ? l->diffuseTexture.get() : nullptr, 3 + i);
        const Vector2 tile = l ? glm::max(l->tileSize, Vector2(1e-3f)) : Vector2(1);
        st[i] = Vector4(1.0f / tile.x, 1.0f / tile.y, l ? l->tileOffset.x : 0, l ? l->tileOffset.y : 0);
        const Color c = l ? l->tint : Color(0.35f, 0.5f, 0.25f, 1);
        tint[i] = Vector4(c.r, c.g, c.b, 1);
    }
    p.SetArray("uLayerST", st, 4);
    p.SetArray("uLayerTint", tint, 4);
    p.Set("uLayerCount", std::max(count, 1));
}

}  // namespace

void DrawList::SetMaterial(ShaderProgram& p, Material& m) {
    const ShaderKind k = m.kind();
    p.Set("uMode", k == ShaderKind::Unlit ? 1 : 0);
    p.Set("uColor", m.color);
    p.Set("uEmission", m.emissionColor);
    p.Set("uTexST", Vector4(m.mainTextureScale, m.mainTextureOffset));
    p.Set("uCutoff", k == ShaderKind::Cutout ? m.cutoff : -1.0f);
    p.Set("uSmoothness", m.smoothness);
    p.Set("uMetallic", m.metallic);
    GpuTextures::Bind(m.mainTexture.get(), 0);
}

namespace {
void SetSurface(ShaderProgram& p, const DrawItem& d) {
    if (d.terrain)
        SetTerrain(p, *d.terrain);
    else
        DrawList::SetMaterial(p, *d.material);
    p.Set("uReceiveShadows", d.receiveShadows ? 1 : 0);
    p.Set("uWindOn", d.wind ? 1 : 0);
}
}  // namespace

void DrawList::Clear() {
    opaque.clear();
    transparent.clear();
}

void DrawList::Add(const DrawItem& item) {
    if (item.material && item.material->isTransparent())
        transparent.push_back(item);
    else
        opaque.push_back(item);
}

void DrawList::Sort() {
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return Key(a) < Key(b); });
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        const int qa = a.material->queue(), qb = b.material->queue();
        return qa != qb ? qa < qb : a.distance > b.distance;
    });
}

void DrawList::Draw(const std::vector<DrawItem>& items, ShaderProgram& program, unsigned instanceBuffer,
                    RenderStats& stats, bool depthOnly) {
    if (items.empty()) return;
    std::vector<Matrix4> models;
    models.reserve(items.size());
    for (auto& d : items) models.push_back(d.model);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(Matrix4)), models.data(),
                 GL_STREAM_DRAW);
    const DrawItem* previous = nullptr;
    for (size_t i = 0; i < items.size();) {
        size_t end = i + 1;
        while (end < items.size() && SameBatch(items[i], items[end], depthOnly)) ++end;
        const DrawItem& d = items[i];
        // An empty mesh (all vertices removed by gameplay) has nothing to draw and no buffer to read.
        const GpuMesh* gpu = (*d.mesh)->vertexCount() > 0 ? GpuMeshes::Get(*d.mesh) : nullptr;
        if (gpu) {
            if (!depthOnly && (!previous || previous->material != d.material || previous->terrain != d.terrain ||
                               previous->receiveShadows != d.receiveShadows || previous->wind != d.wind))
                SetSurface(program, d);
            glBindVertexArray(gpu->vao);
            GpuMeshes::PointInstances(instanceBuffer, i * sizeof(Matrix4));
            const int n = static_cast<int>(end - i);
            GpuMeshes::Draw(*gpu, d.submesh, n);
            ++stats.drawCalls;
            stats.triangles += static_cast<int>((*d.mesh)->GetTriangles(d.submesh).size() / 3) * n;
            previous = &d;
        }
        i = end;
    }
}
