/*
 * Holds the ground's height field and answers height and normal queries on it. Heights from the
 * scene file, a picture or a caller all pass through SetHeights, which brings them to a full
 * square of values in 0..1 and raises the version. TerrainDrawer compares that version with the
 * one its ground patches and placed trees were made from and rebuilds them when it differs. While
 * enabled, the terrain is listed in its RenderWorld, where the drawing passes find it.
 */
#include "engine/render/Terrain.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TerrainLayer.h"
#include "engine/render/Texture.h"

OUTSKIRTS_REGISTER_COMPONENT(Terrain);

void TreePrototype::Fields(FieldVisitor& f) {
    f("mesh", mesh)("materials", materials)("billboardColor", billboardColor);
}

void TreeInstance::Fields(FieldVisitor& f) {
    f("position", position)("prototypeIndex", prototypeIndex)("widthScale", widthScale)("heightScale", heightScale);
    f("rotation", rotation);
}

Terrain::Terrain() = default;
Terrain::~Terrain() = default;

void Terrain::Fields(FieldVisitor& f) {
    // Heights are taken here unchecked; Awake sizes and clamps them.
    f("heightmapResolution", resolution_)("size", size)("heights", heights_)("heightmap", heightmap_)("layers", layers);
    f("splatmap", splatmap)("treeDistance", treeDistance)("treeBillboardDistance", treeBillboardDistance);
    f("treePrototypes", treePrototypes)("trees", trees)("castShadows", castShadows);
    f("drawTreesAndFoliage", drawTreesAndFoliage)("treeCrossFadeWidth", treeCrossFadeWidth);
}

// A height picture wins over heights and resolution given in the scene file.
void Terrain::Awake() {
    if (heightmap_) {
        // A height picture gives the resolution and the heights (red channel); it must be square.
        const int res = std::min(heightmap_->width(), heightmap_->height());
        std::vector<float> h(static_cast<size_t>(res) * res);
        for (int z = 0; z < res; ++z)
            for (int x = 0; x < res; ++x) h[static_cast<size_t>(z) * res + x] = heightmap_->GetPixel(x, z).r;
        SetHeights(res, std::move(h));
        return;
    }
    // Sends the loaded values through the same checks as any others.
    SetHeights(resolution_, std::move(heights_));
}

void Terrain::OnEnable() { RenderWorld::Add(RenderWorld::Of(*this).terrains, this); }
void Terrain::OnDisable() { RenderWorld::Remove(RenderWorld::Of(*this).terrains, this); }

void Terrain::SetHeights(int resolution, std::vector<float> heights) {
    // At least two samples per side, since resolution - 1 is a divisor in the normals and in the
    // patch building.
    resolution_ = std::max(resolution, 2);
    const size_t want = static_cast<size_t>(resolution_) * resolution_;
    // An empty list is a valid way to ask for flat ground and logs nothing. At resolution 33 the
    // field needs 1089 values; missing ones become 0 and surplus ones are dropped.
    if (!heights.empty() && heights.size() != want)
        Log::Error("Terrain {}: {} heights given for a {} x {} height field; the rest is flat", gameObject().name,
                   heights.size(), resolution_, resolution_);
    heights.resize(want, 0.0f);
    for (float& h : heights) h = math::Clamp01(h);
    heights_ = std::move(heights);
    // Without this the drawer would keep the old meshes and tree positions.
    ++version_;
}

// Indices outside the field give the nearest edge sample, which HeightAt relies on for its x0 + 1
// and z0 + 1. Before any heights are set the result is 0.
float Terrain::GetHeight(int x, int z) const {
    if (heights_.empty()) return 0;
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[static_cast<size_t>(z) * resolution_ + x];
}

// Height above the terrain's origin in metres, blended from the four samples around the point. At
// resolution 33, u = 0.51 gives fx = 16.32, so samples 16 and 17 are mixed with weight 0.32 on the
// latter.
float Terrain::HeightAt(float u, float v) const {
    const float fx = math::Clamp01(u) * (resolution_ - 1), fz = math::Clamp01(v) * (resolution_ - 1);
    const int x0 = static_cast<int>(fx), z0 = static_cast<int>(fz);
    const float tx = fx - x0, tz = fz - z0;
    const float a = math::Lerp(GetHeight(x0, z0), GetHeight(x0 + 1, z0), tx);
    const float b = math::Lerp(GetHeight(x0, z0 + 1), GetHeight(x0 + 1, z0 + 1), tx);
    return math::Lerp(a, b, tz) * size.y;
}

// Uses only the object's position, not its rotation or scale. The y of `world` is ignored, and
// points beyond the terrain get the height of the nearest edge.
float Terrain::SampleHeight(const Vector3& world) const {
    const Vector3 origin = transform().position();
    return origin.y + HeightAt((world.x - origin.x) / size.x, (world.z - origin.z) / size.z);
}

// Takes the slope from the heights one sample to either side. At resolution 33 and 1000 m width
// these lie 62.5 m apart, so a rise of 62.5 m gives dx = 1 and a normal tilted by 45 degrees.
Vector3 Terrain::GetInterpolatedNormal(float u, float v) const {
    const float du = 1.0f / (resolution_ - 1);
    const float dx = (HeightAt(u + du, v) - HeightAt(u - du, v)) / (2 * du * size.x);
    const float dz = (HeightAt(u, v + du) - HeightAt(u, v - du)) / (2 * du * size.z);
    return glm::normalize(Vector3(-dx, 1, -dz));
}

void Terrain::SetSplatWeights(int resolution, const std::vector<Vector4>& weights) {
    resolution = std::max(resolution, 1);
    auto t = std::make_shared<Texture>(resolution, resolution, TextureFormat::RGBA32, false);
    for (int z = 0; z < resolution; ++z)
        for (int x = 0; x < resolution; ++x) {
            const size_t i = static_cast<size_t>(z) * resolution + x;
            // Samples without a given weight show layer 0 alone; surplus weights are ignored.
            const Vector4 w = i < weights.size() ? weights[i] : Vector4(1, 0, 0, 0);
            t->SetPixel(x, z, {w.x, w.y, w.z, w.w});
        }
    // Keeps filtering at one edge from mixing in weights of the opposite edge.
    t->wrapMode = TextureWrapMode::Clamp;
    t->Apply();
    // The version stays as it is, since the ground meshes hold no weights.
    splatmap = t;
}
