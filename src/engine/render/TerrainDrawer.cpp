#include "engine/render/TerrainDrawer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Terrain.h"
#include "engine/render/TreeImpostors.h"

namespace {
constexpr int kPatchQuads = 32;

// Patches farther than these (metres from the eye to the patch) are drawn with every second,
// then every fourth, height sample: a hill 400 m away needs a sixteenth of the triangles.
constexpr float kLodDistances[kTerrainLods - 1] = {120, 300};
// How far the skirt along each patch edge hangs below it, hiding the cracks where a finer patch
// meets a coarser one.
constexpr float kSkirtDepth = 3;

// One patch of the height field in terrain-local metres, sampled every `step` samples, normals
// smoothed across patch edges, with a skirt around it.
std::shared_ptr<Mesh> BuildPatch(const Terrain& t, int x0, int z0, int x1, int z1, int step) {
    const int res = t.heightmapResolution();
    const float sx = t.size.x / (res - 1), sz = t.size.z / (res - 1);
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    const auto add = [&](int x, int z, float drop) {
        const float u = static_cast<float>(x) / (res - 1), w = static_cast<float>(z) / (res - 1);
        v.push_back({x * sx, t.GetHeight(x, z) * t.size.y - drop, z * sz});
        n.push_back(t.GetInterpolatedNormal(u, w));
        uv.push_back({u, w});
    };
    for (int z = z0; z <= z1; z += step)
        for (int x = x0; x <= x1; x += step) add(x, z, 0);
    const int cols = (x1 - x0) / step + 1, rows = (z1 - z0) / step + 1;
    std::vector<int> tri;
    for (int z = 0; z + 1 < rows; ++z)
        for (int x = 0; x + 1 < cols; ++x) {
            const int a = z * cols + x, b = a + cols;
            // Seen from above (looking down -Y), these run clockwise.
            tri.insert(tri.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    // The skirt: each edge's vertices again, lower, faces turned outwards. Walking the border
    // clockwise seen from above, the outside is on the left.
    std::vector<int> border;
    for (int x = 0; x < cols - 1; ++x) border.push_back(x);
    for (int z = 0; z < rows - 1; ++z) border.push_back(z * cols + cols - 1);
    for (int x = cols - 1; x > 0; --x) border.push_back((rows - 1) * cols + x);
    for (int z = rows - 1; z > 0; --z) border.push_back(z * cols);
    const int first = static_cast<int>(v.size());
    for (int i : border) add(x0 + (i % cols) * step, z0 + (i / cols) * step, kSkirtDepth);
    const int count = static_cast<int>(border.size());
    for (int i = 0; i < count; ++i) {
        const int a = border[i], b = border[(i + 1) % count], la = first + i, lb = first + (i + 1) % count;
        tri.insert(tri.end(), {a, lb, la, a, b, lb});
    }
    auto m = std::make_shared<Mesh>();
    m->name = "terrain patch";
    m->closed = true;
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(tri));
    return m;
}

// The mesh of `patch` for an eye `distance` metres away.
const std::shared_ptr<Mesh>& PatchFor(const TerrainPatch& patch, float distance) {
    int lod = 0;
    while (lod < kTerrainLods - 1 && distance > kLodDistances[lod]) ++lod;
    while (!patch[static_cast<size_t>(lod)]) --lod;
    return patch[static_cast<size_t>(lod)];
}

// Calls `f(tree, its prototype, where it stands)` for each tree whose prototype has a mesh.
template <class F>
void ForEachDrawnTree(const Terrain& t, const std::vector<PlacedTree>& placed, F&& f) {
    for (size_t i = 0; i < t.trees.size(); ++i) {
        const TreeInstance& tree = t.trees[i];
        if (tree.prototypeIndex < 0 || tree.prototypeIndex >= static_cast<int>(t.treePrototypes.size())) continue;
        const TreePrototype& p = t.treePrototypes[static_cast<size_t>(tree.prototypeIndex)];
        if (p.mesh) f(tree, p, placed[i]);
    }
}

PlacedTree Place(const Terrain& t, const TreeInstance& tree, const Vector3& origin) {
    PlacedTree p;
    p.foot = origin + Vector3(tree.position.x * t.size.x, 0, tree.position.z * t.size.z);
    p.foot.y = t.SampleHeight(p.foot);
    p.model = glm::translate(Matrix4(1), p.foot) * glm::mat4_cast(math::Euler(0, tree.rotation, 0)) *
              glm::scale(Matrix4(1), Vector3(tree.widthScale, tree.heightScale, tree.widthScale));
    return p;
}

// The surface shader reads a dither fade from the model matrix's spare corner (its bottom-left,
// always 0 in an affine matrix): 0 draws everything, t in (0, 1] drops that share of the pixels,
// -t keeps only that share, the complementary pixels, so mesh and billboard never overlap.
Matrix4 WithFade(Matrix4 m, float fade) {
    m[0][3] = fade;
    return m;
}

void AddTreeMesh(const TreePrototype& p, const Matrix4& model, DrawList& list, bool shadow, unsigned lights) {
    for (int s = 0; s < p.mesh->subMeshCount(); ++s) {
        if (p.materials.empty()) return;
        Material* m =
            p.materials[static_cast<size_t>(std::min<int>(s, static_cast<int>(p.materials.size()) - 1))].get();
        if (!m) continue;
        if (shadow)
            list.opaque.push_back({&p.mesh, s, m, nullptr, model, false, 0, true});
        else
            list.Add({&p.mesh, s, m, nullptr, model, true, 0, true, lights});
    }
}

// The impostor's quad at the tree, turned about Y to face the eye, framed as the mesh was.
void AddBillboard(const TreePrototype& p, const TreeInstance& tree, const Vector3& root, const Vector3& eye, float fade,
                  DrawList& list, unsigned lights) {
    const TreeImpostor& imp = TreeImpostors::Of(p);
    Vector3 toEye = eye - root;
    toEye.y = 0;
    const float yaw = glm::length(toEye) > 1e-3f ? glm::degrees(std::atan2(-toEye.x, -toEye.z)) : 0.0f;
    const Matrix4 model = glm::translate(Matrix4(1), root + Vector3(0, imp.bottom * tree.heightScale, 0)) *
                          glm::mat4_cast(math::Euler(0, yaw, 0)) *
                          glm::scale(Matrix4(1), Vector3(2 * imp.halfWidth * tree.widthScale,
                                                         (imp.top - imp.bottom) * tree.heightScale, 1));
    // No shadow on it: the flat card stands inside its own tree's crown, which casts in the
    // shadow map and would darken the whole card.
    list.Add({&TreeImpostors::Quad(), 0, imp.material.get(), nullptr, WithFade(model, fade), false, 0, false, lights});
}
}  // namespace

float TerrainDrawer::CrossFade(float distance, float billboardDistance, float width) {
    if (width <= 0) return distance > billboardDistance ? 1.0f : 0.0f;
    return math::Clamp01((distance - (billboardDistance - width * 0.5f)) / width);
}

const std::vector<PlacedTree>& TerrainDrawer::PlaceTrees(Terrain& t) {
    const Vector3 origin = t.transform().position();
    if (t.placedVersion_ == t.version() && t.placedOrigin_ == origin && t.placedFrom_ == t.trees) return t.placed_;
    t.placed_.clear();
    for (const TreeInstance& tree : t.trees) t.placed_.push_back(Place(t, tree, origin));
    t.placedFrom_ = t.trees;
    t.placedVersion_ = t.version();
    t.placedOrigin_ = origin;
    return t.placed_;
}

void TerrainDrawer::UpdatePatches(Terrain& t) {
    if (t.patchesVersion_ == t.version() && !t.patches_.empty()) return;
    t.patches_.clear();
    const int last = t.heightmapResolution() - 1;
    for (int z = 0; z < last; z += kPatchQuads)
        for (int x = 0; x < last; x += kPatchQuads) {
            const int x1 = std::min(x + kPatchQuads, last), z1 = std::min(z + kPatchQuads, last);
            TerrainPatch& patch = t.patches_.emplace_back();
            // Coarser meshes only where the samples divide evenly (a short last row keeps one).
            for (int lod = 0, step = 1; lod < kTerrainLods; ++lod, step *= 2)
                if (lod == 0 || ((x1 - x) % step == 0 && (z1 - z) % step == 0 && x1 - x >= 2 * step))
                    patch[static_cast<size_t>(lod)] = BuildPatch(t, x, z, x1, z1, step);
        }
    t.patchesVersion_ = t.version();
}

void TerrainDrawer::Collect(Terrain& t, const Frustum& frustum, const Vector3& eye, DrawList& list) {
    UpdatePatches(t);
    const Matrix4 model = glm::translate(Matrix4(1), t.transform().position());
    for (const TerrainPatch& patch : t.patches_) {
        const Bounds b = patch[0]->bounds().Transformed(model);
        if (frustum.Intersects(b))
            list.opaque.push_back({&PatchFor(patch, math::Distance(b.ClosestPoint(eye), eye)), 0, nullptr, &t, model,
                                   true, 0, false, list.LightsTouching(b)});
    }
    if (!t.drawTreesAndFoliage) return;
    const QualityLevel& q = QualitySettings::current();
    const float treeDistance = t.treeDistance * q.treeDistanceScale;
    const float billboardDistance = std::min(t.treeBillboardDistance * q.lodBias, treeDistance);
    ForEachDrawnTree(t, PlaceTrees(t), [&](const TreeInstance& tree, const TreePrototype& p, const PlacedTree& at) {
        const float d = math::Distance(at.foot, eye);
        if (d > treeDistance) return;
        const Bounds b = p.mesh->bounds().Transformed(at.model);
        if (!frustum.Intersects(b)) return;
        const float fade = CrossFade(d, billboardDistance, t.treeCrossFadeWidth);
        const unsigned lights = list.LightsTouching(b);
        if (fade < 1) AddTreeMesh(p, WithFade(at.model, fade), list, false, lights);
        if (fade > 0) AddBillboard(p, tree, at.foot, eye, -fade, list, lights);
    });
}

void TerrainDrawer::CollectShadowCasters(Terrain& t, bool ground, const Vector3& eye,
                                         const std::function<bool(const Bounds&)>& inside, DrawList& list) {
    UpdatePatches(t);
    const Matrix4 model = glm::translate(Matrix4(1), t.transform().position());
    // The same meshes the camera sees, so the ground never shadows itself where they differ.
    if (ground)
        for (const TerrainPatch& patch : t.patches_) {
            const Bounds b = patch[0]->bounds().Transformed(model);
            if (inside(b))
                list.opaque.push_back(
                    {&PatchFor(patch, math::Distance(b.ClosestPoint(eye), eye)), 0, nullptr, &t, model, false, 0});
        }
    if (!t.drawTreesAndFoliage) return;
    ForEachDrawnTree(t, PlaceTrees(t), [&](const TreeInstance&, const TreePrototype& p, const PlacedTree& at) {
        if (inside(p.mesh->bounds().Transformed(at.model))) AddTreeMesh(p, at.model, list, true, 0);
    });
}
