/*
 * Turns what a camera or the shadow pass has collected into few instanced draw calls. Add files
 * items into two lists, Sort fills in each item's derived fields and then orders the lists, and
 * Draw uploads all model matrices at once and issues one call per run of neighbours with equal
 * keys. Sort must come before Draw, since the grouping reads the fields it fills in. The depth
 * pass groups by a shorter key and sets no material. Small per-instance values ride in the bottom
 * row of the model matrix.
 */
#include "engine/render/DrawList.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Object.h"
#include "engine/render/GpuMeshes.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SurfaceShaders.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainLayer.h"
#include "engine/render/Texture.h"

namespace {
// Sort orders by this key and Draw cuts runs by it, so both must use the same one or equal items
// would not end up side by side. Features lead because they help choose the program.
auto Key(const DrawItem& d) {
    return std::make_tuple(d.features, d.materialKey, d.terrain, d.mesh->get(), d.submesh, d.lights);
}

// Depth ignores materials and lights, so items that differ only in those still share a call; wind
// stays because it picks the program.
auto DepthKey(const DrawItem& d) { return std::make_tuple(d.wind, d.mesh->get(), d.submesh); }

// The terrain's fine grain: 128 x 128 random values (the same hash the noise once computed per
// pixel), filtered between texels and repeating every 128 lattice steps.
const std::shared_ptr<Texture>& Grain() {
    static const std::shared_ptr<Texture> grain = [] {
        constexpr int kSize = 128;
        auto t = std::make_shared<Texture>(kSize, kSize, TextureFormat::RGB24, false);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float h = std::sin(static_cast<float>(x) * 127.1f + static_cast<float>(y) * 311.7f) * 43758.5453f;
                // Subtracting the floor keeps the fraction from 0 up to 1 for negative values too:
                // -2.25 gives -2.25 + 3 = 0.75.
                const float v = h - std::floor(h);
                t->SetPixel(x, y, Color(v, v, v, 1));
            }
        t->Apply();
        t->name = "terrain grain";
        return t;
    }();
    return grain;
}

void SetTerrain(ShaderProgram& p, const Terrain& t) {
    p.Set("uEmission", Color::Black());
    p.Set("uSmoothness", 0.05f);
    p.Set("uMetallic", 0.0f);
    const Vector3 origin = t.transform().position();
    p.Set("uTerrainRect", Vector4(origin.x, origin.z, t.size.x, t.size.z));
    GpuTextures::Bind(t.splatmap.get(), 2);
    GpuTextures::Bind(Grain().get(), 7);
    const int count = std::min<int>(static_cast<int>(t.layers.size()), 4);
    Vector4 st[4], tint[4];
    // All four slots are filled even with fewer layers, so nothing from a terrain drawn earlier
    // stays in an unused one. The layers take texture units 3 to 6, between the splatmap on 2 and
    // the grain on 7.
    for (int i = 0; i < 4; ++i) {
        const TerrainLayer* l = i < count ? t.layers[static_cast<size_t>(i)].get() : nullptr;
        GpuTextures::Bind(l ? l->diffuseTexture.get() : nullptr, 3 + i);
        // The lower bound keeps a zero tile size from dividing by zero below; a size of 4 gives a
        // scale of 0.25.
        const Vector2 tile = l ? glm::max(l->tileSize, Vector2(1e-3f)) : Vector2(1);
        st[i] = Vector4(1.0f / tile.x, 1.0f / tile.y, l ? l->tileOffset.x : 0, l ? l->tileOffset.y : 0);
        const Color c = l ? l->tint : Color(0.35f, 0.5f, 0.25f, 1);
        tint[i] = Vector4(c.r, c.g, c.b, 1);
    }
    p.SetArray("uLayerST", st, 4);
    p.SetArray("uLayerTint", tint, 4);
    // At least one layer is reported: without any layers, slot 0 holds the green fallback tint.
    p.Set("uLayerCount", std::max(count, 1));
}

}  // namespace

unsigned DrawList::MaterialFeatures(const Material& m) {
    const ShaderKind k = m.kind();
    return k == ShaderKind::Unlit ? kUnlit : k == ShaderKind::Cutout ? kAlphaTest : 0u;
}

void DrawList::Prepare(DrawItem& d) {
    d.features = Features(d);
    d.materialKey = d.material ? MaterialKey(*d.material) : 0;
    // Overwrites column 1, row 3, which is zero in a plain transform. The largest packed value,
    // white, is 16777216 (2 to the 24th), which a float still holds exactly.
    d.model[1][3] = d.material ? static_cast<float>(InstanceTint(*d.material)) : 0.0f;
}

uint32_t DrawList::InstanceTint(const Material& m) {
    if (m.isTransparent() || m.color.a != 1) return 0;
    uint32_t packed = 0;
    const float channels[] = {m.color.r, m.color.g, m.color.b};
    for (int i = 0; i < 3; ++i) {
        const float c = channels[i];
        const float byte = std::round(c * 255);
        // The negated range test also rejects NaN. A channel of 0.2 gives 51 and passes, while 0.5
        // gives 127.5, half a step off, and sends the whole colour back to the uniform.
        if (!(c >= 0 && c <= 1) || std::abs(byte - c * 255) > 1e-3f) return 0;
        packed |= static_cast<uint32_t>(byte) << (8 * i);
    }
    // The added 1 sets black apart from 0, which means no instance colour: black packs to 1, pure
    // red to 256.
    return packed + 1;
}

uint64_t DrawList::MaterialKey(const Material& m) {
    // FNV-1a over exactly what SetMaterial sets.
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    const Texture* texture = m.mainTexture.get();
    // A colour the instances carry is no part of the batch.
    const Color color = InstanceTint(m) ? Color::White() : m.color;
    // A uniform added to SetMaterial must be added here too, or materials that differ only in it
    // would share a batch and draw with the first one's value. The texture counts by address, so
    // two copies of the same picture do not batch.
    const float values[] = {color.r,
                            color.g,
                            color.b,
                            color.a,
                            m.emissionColor.r,
                            m.emissionColor.g,
                            m.emissionColor.b,
                            m.mainTextureScale.x,
                            m.mainTextureScale.y,
                            m.mainTextureOffset.x,
                            m.mainTextureOffset.y,
                            m.cutoff,
                            m.smoothness,
                            m.metallic};
    mix(&texture, sizeof texture);
    mix(values, sizeof values);
    return h;
}

unsigned DrawList::Features(const DrawItem& d) {
    unsigned f = d.terrain ? kTerrain : d.material ? MaterialFeatures(*d.material) : 0u;
    // The model matrix's spare corner holds the dither cross-fade (0: none).
    if (d.model[0][3] != 0) f |= kDither;
    if (d.wind) f |= kWind;
    if (d.receiveShadows) f |= kShadows;
    return f;
}

unsigned DrawList::LightsTouching(const Bounds& b) const {
    unsigned mask = 0;
    for (size_t i = 0; i < lightSpheres_.size(); ++i) {
        const Vector4& s = lightSpheres_[i];
        const Vector3 closest = b.ClosestPoint(Vector3(s));
        // Compares squared lengths, and touching counts: a nearest point 5 away from a light of
        // radius 5 gives 25 <= 25 and sets the bit. Bit i follows the order given to SetLights.
        if (s.w < 0 || glm::dot(closest - Vector3(s), closest - Vector3(s)) <= s.w * s.w) mask |= 1u << i;
    }
    return mask;
}

void DrawList::SetMaterial(ShaderProgram& p, Material& m) {
    p.Set("uColor", m.color);
    p.Set("uEmission", m.emissionColor);
    p.Set("uTexST", Vector4(m.mainTextureScale, m.mainTextureOffset));
    p.Set("uCutoff", m.cutoff);
    p.Set("uSmoothness", m.smoothness);
    p.Set("uMetallic", m.metallic);
    GpuTextures::Bind(m.mainTexture.get(), 0);
}

namespace {
// A software rasteriser starts drawing only when it is handed what was issued. Handing it every
// so many triangles of a camera's opaque list lets its worker threads draw the first slices
// while this thread issues the rest (a GPU driver does this by itself; the call costs it nothing).
constexpr int kTrianglesPerSlice = 8000;

// An item without terrain must have a material here. The white replaces the colour SetMaterial has
// just set, so it has to come after that call.
void SetSurface(ShaderProgram& p, const DrawItem& d) {
    if (d.terrain) {
        SetTerrain(p, *d.terrain);
    } else {
        DrawList::SetMaterial(p, *d.material);
        if (d.model[1][3] != 0) p.Set("uColor", Color::White());  // the instances carry it
    }
}

// Matrices go in list order, so an item's index is also its place in the buffer; DrawRun relies on
// this to find a run's first matrix.
void UploadModels(const std::vector<DrawItem>& items, unsigned instanceBuffer) {
    std::vector<Matrix4> models;
    models.reserve(items.size());
    for (auto& d : items) models.push_back(d.model);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(Matrix4)), models.data(),
                 GL_STREAM_DRAW);
}

// Draws the run [first, end) of equal mesh and submesh as one instanced call; false when the
// mesh has nothing to draw.
bool DrawRun(const std::vector<DrawItem>& items, size_t first, size_t end, unsigned instanceBuffer,
             RenderStats& stats) {
    const DrawItem& d = items[first];
    // An empty mesh (all vertices removed by gameplay) has nothing to draw and no buffer to read.
    const GpuMesh* gpu = (*d.mesh)->vertexCount() > 0 ? GpuMeshes::Get(*d.mesh) : nullptr;
    if (!gpu) return false;
    glBindVertexArray(gpu->vao);
    GpuMeshes::PointInstances(instanceBuffer, first * sizeof(Matrix4));
    const int n = static_cast<int>(end - first);
    GpuMeshes::Draw(*gpu, d.submesh, n);
    ++stats.drawCalls;
    // Counts every instance: a submesh of 300 indices drawn 5 times adds 100 * 5 = 500.
    stats.triangles += static_cast<int>((*d.mesh)->GetTriangles(d.submesh).size() / 3) * n;
    return true;
}
}  // namespace

// The light spheres stay, because the frame renderer sets them before clearing and items added
// afterwards still need them.
void DrawList::Clear() {
    opaque.clear();
    transparent.clear();
}

void DrawList::Add(const DrawItem& item) {
    // Items without a material count as opaque, so Sort can ask those filed as transparent for
    // their queue.
    if (item.material && item.material->isTransparent())
        transparent.push_back(item);
    else
        opaque.push_back(item);
}

void DrawList::Sort() {
    // Has to run before the sorting, since Key reads features and materialKey.
    for (auto* list : {&opaque, &transparent})
        for (DrawItem& d : *list) Prepare(d);
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return Key(a) < Key(b); });
    // A stable sort keeps items of equal queue and distance in the order they were added.
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        const int qa = a.material->queue(), qb = b.material->queue();
        return qa != qb ? qa < qb : a.distance > b.distance;
    });
}

void DrawList::Draw(const std::vector<DrawItem>& items, SurfaceShaders& shaders, unsigned instanceBuffer,
                    RenderStats& stats) {
    if (items.empty()) return;
    UploadModels(items, instanceBuffer);
    const DrawItem* previous = nullptr;
    const ShaderProgram* current = nullptr;
    // Measured from the running total, which earlier drawing may have raised: from 5000, the first
    // flush comes at 13000 or more. Runs are not split, so a single run of 20000 triangles flushes
    // once, after it.
    int sliceEnd = stats.triangles + kTrianglesPerSlice;
    for (size_t i = 0; i < items.size();) {
        // Only neighbours are merged, so a far-to-near transparent list keeps its order.
        const auto key = Key(items[i]);
        size_t end = i + 1;
        while (end < items.size() && Key(items[end]) == key) ++end;
        const DrawItem& d = items[i];
        if ((*d.mesh)->vertexCount() > 0) {
            ShaderProgram& p = shaders.Use(d.features, d.lights);
            // Uniforms belong to a program, so a change of program sets the surface again even for
            // the same material. Skipped empty meshes never become previous, which therefore names
            // the surface set last.
            if (&p != current || previous->material != d.material || previous->terrain != d.terrain) SetSurface(p, d);
            current = &p;
            previous = &d;
            DrawRun(items, i, end, instanceBuffer, stats);
            if (stats.triangles >= sliceEnd) {
                glFlush();
                sliceEnd = stats.triangles + kTrianglesPerSlice;
            }
        }
        i = end;
    }
}

void DrawList::DrawDepth(const std::vector<DrawItem>& items, ShaderProgram& still, ShaderProgram& swaying,
                         unsigned instanceBuffer, RenderStats& stats) {
    if (items.empty()) return;
    UploadModels(items, instanceBuffer);
    // Open meshes cast from both faces; a closed one's front faces alone make the same map.
    bool culling = false;
    glDisable(GL_CULL_FACE);
    for (size_t i = 0; i < items.size();) {
        size_t end = i + 1;
        while (end < items.size() && DepthKey(items[end]) == DepthKey(items[i])) ++end;
        // The culling flag mirrors the GL state, starting from the disable above, so GL is called
        // only when a run differs from the one before.
        if (const bool closed = (*items[i].mesh)->closed; closed != culling) {
            culling = closed;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        (items[i].wind ? swaying : still).Use();
        DrawRun(items, i, end, instanceBuffer, stats);
        i = end;
    }
}
