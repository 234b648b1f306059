/*
 * Renders each tree prototype once, seen from the front, into a texture with a transparent
 * background that a billboard quad can show in place of the mesh. Of sets up the cache entry with
 * its framing, target and material; Prepare later fills the targets still undrawn and needs a
 * current GL context. Entries are keyed by mesh and first material, so prototypes that share both
 * share one picture. After Clear, the next use builds and draws them anew.
 */
#include "engine/render/TreeImpostors.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SurfaceShaders.h"
#include "engine/render/Terrain.h"

namespace {
// Texels of the impostor's height; its width follows the tree's proportions.
constexpr int kHeight = 256;
// Alpha below this is background: the crown's silhouette edge.
constexpr float kCutoff = 0.5f;

std::map<std::pair<const Mesh*, const Material*>, TreeImpostor>& Cache() {
    static std::map<std::pair<const Mesh*, const Material*>, TreeImpostor> cache;
    return cache;
}

std::shared_ptr<Mesh> MakeQuad() {
    auto m = std::make_shared<Mesh>();
    m->name = "tree billboard";
    m->SetVertices({{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}});
    // Mostly up, a little towards the viewer: a crown's top is what the sun lights from any side.
    const Vector3 n = glm::normalize(Vector3(0, 1, -0.3f));
    m->SetNormals({n, n, n, n});
    m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

// Albedo only: full white ambient and nothing else lights it, no fog, no shadow.
void SetAlbedoLighting(ShaderProgram& p, const Matrix4& viewProj) {
    p.Set("uViewProj", viewProj);
    p.Set("uCameraPos", Vector3(0, 0, -100));
    p.Set("uSunColor", Vector3(0));
    p.Set("uAmbient", Vector3(1));
    p.Set("uReflection", 0.0f);
}
}  // namespace

const std::shared_ptr<Mesh>& TreeImpostors::Quad() {
    static const std::shared_ptr<Mesh> quad = MakeQuad();
    return quad;
}

TreeImpostor& TreeImpostors::Of(const TreePrototype& p) {
    const Material* first = p.materials.empty() ? nullptr : p.materials.front().get();
    // The lookup adds a blank entry for a new pair; its null material marks it as still to be set
    // up.
    TreeImpostor& imp = Cache()[{p.mesh.get(), first}];
    if (imp.material) return imp;
    const Bounds b = p.mesh->bounds();
    // The farthest reach from the origin along x or z, not half the box: an x range of -1 to 3
    // gives 3, which keeps the quad centred on the tree's origin. The 0.01 here and in top keeps
    // flat meshes from causing a division by zero.
    imp.halfWidth =
        std::max({std::abs(b.min().x), std::abs(b.max().x), std::abs(b.min().z), std::abs(b.max().z), 0.01f});
    imp.bottom = b.min().y;
    imp.top = std::max(b.max().y, imp.bottom + 0.01f);
    // Gives the texture the quad's proportions: a halfWidth of 2 and a height of 8 make 256 * 4 /
    // 8 = 128 texels. The clamp bounds very thin and very wide trees.
    const int width = std::clamp(static_cast<int>(kHeight * 2 * imp.halfWidth / (imp.top - imp.bottom)), 16, 512);
    auto target = std::make_shared<RenderTexture>(width, kHeight, 24);
    target->wrapMode = TextureWrapMode::Clamp;
    target->filterMode = FilterMode::Trilinear;
    target->name = "tree impostor " + p.mesh->name;
    imp.material = std::make_shared<Material>("Cutout");
    imp.material->mainTexture = target;
    imp.material->cutoff = kCutoff;
    imp.material->smoothness = 0;
    imp.material->name = target->name;
    return imp;
}

void TreeImpostors::Prepare(const Terrain& t, SurfaceShaders& surface, unsigned instanceBuffer, RenderStats& stats) {
    for (const TreePrototype& p : t.treePrototypes) {
        if (!p.mesh || p.materials.empty()) continue;
        TreeImpostor& imp = Of(p);
        if (imp.drawn) continue;
        auto* target = static_cast<RenderTexture*>(imp.material->mainTexture.get());
        // An entry whose target cannot be created stays undrawn, so the next Prepare tries it
        // again.
        if (!target->Create()) continue;
        // Seen from the front (-Z) along +Z, framed exactly by the billboard's quad.
        const float h = (imp.top - imp.bottom) * 0.5f, depth = imp.halfWidth + 1;
        // An orthographic view: x within ±halfWidth and y from bottom to top fill -1..1. With
        // bottom 0 and top 8, h is 4, so y moves down by 4 and shrinks to a quarter. The extra 1
        // in depth keeps the mesh's nearest and farthest points inside the clip range.
        const Matrix4 viewProj = glm::scale(Matrix4(1), Vector3(1 / imp.halfWidth, 1 / h, 1 / depth)) *
                                 glm::translate(Matrix4(1), Vector3(0, -(imp.bottom + h), 0));
        RenderTexture::Scope scope(target);
        // The background takes the crown's colour, so filtering blends the edge into foliage, not black.
        const Color edge = p.billboardColor;
        scope.Clear(Color(edge.r, edge.g, edge.b, 0));
        // Faces turned away from the view must show as well, and without blending the drawn alpha
        // reaches the target unmixed.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        surface.BeginCamera([viewProj](ShaderProgram& program) { SetAlbedoLighting(program, viewProj); }, {});
        std::vector<DrawItem> items;
        for (int s = 0; s < p.mesh->subMeshCount(); ++s) {
            // Submeshes beyond the material list take its last entry: with 2 materials, submesh 3
            // uses index 1.
            const size_t m = std::min<size_t>(static_cast<size_t>(s), p.materials.size() - 1);
            if (!p.materials[m]) continue;
            items.push_back({&p.mesh, s, p.materials[m].get(), nullptr, Matrix4(1), false, 0});
            items.back().features = DrawList::Features(items.back());
        }
        DrawList::Draw(items, surface, instanceBuffer, stats);
        glEnable(GL_CULL_FACE);
        // Has to follow the draw, because the smaller levels are made from the finished picture
        // and the trilinear filter reads them.
        target->GenerateMipmaps();
        imp.drawn = true;
    }
}

void TreeImpostors::Clear() { Cache().clear(); }
