#pragma once
// Height-field ground with up to four splat-weighted texture layers and trees.
//
//   scene file   {"type": "Terrain", "heightmapResolution": 65, "size": [1000, 100, 1000],
//                 "heights": [0.0, ...] (row-major, rows along Z, values 0..1 × size.y)
//                   or "heightmap": "textures/height.png" (red channel),
//                 "layers": ["Grass", {"diffuseTexture": "textures/sand.png"}],
//                 "splatmap": "textures/splat.png" (RGBA = weights of layers 0..3; none: layer 0),
//                 "treeDistance": 150, "treeBillboardDistance": 75, "treeCrossFadeWidth": 10,
//                 "treePrototypes": [{"mesh": "cylinder", "materials": ["Bark"], "billboardColor": "#2F5A22"}],
//                 "trees": [{"position": [0.5, 0, 0.5], "prototypeIndex": 0, "widthScale": 1,
//                            "heightScale": 1, "rotation": 0}], "castShadows": true}
//                The terrain spans from the object's position along +X and +Z.
//   heights      heightmapResolution / GetHeight / SetHeights, SampleHeight (world), GetInterpolatedNormal
//   splat        SetSplatWeights (weights per alphamap sample, up to four layers)
//   trees        drawn as meshes (swaying in the wind) up to treeBillboardDistance, as camera-facing
//                billboards drawn from the mesh up to treeDistance, not at all beyond; mesh and
//                billboard cross-fade (dithered) across treeCrossFadeWidth
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class Mesh;
class Material;
class Texture;
class TerrainLayer;

/// The ground's levels of detail (internal to render/): a patch's meshes, finest first.
constexpr int kTerrainLods = 3;
using TerrainPatch = std::array<std::shared_ptr<Mesh>, kTerrainLods>;

struct TreePrototype {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    /// Colour of the far billboard (tinted by the first material's texture when it has one).
    Color billboardColor{0.18f, 0.35f, 0.13f, 1};
    void Fields(FieldVisitor& f);
};

struct TreeInstance {
    /// Normalised position on the terrain: x and z in 0..1 (y is taken from the ground).
    Vector3 position{0};
    int prototypeIndex = 0;
    float widthScale = 1;
    float heightScale = 1;
    /// Turn about Y in degrees.
    float rotation = 0;
    void Fields(FieldVisitor& f);
    bool operator==(const TreeInstance&) const = default;
};

/// A tree where it stands (internal to render/): its world matrix and its foot on the ground.
struct PlacedTree {
    Matrix4 model{1};
    Vector3 foot{0};
};

class Terrain : public Component {
    OUTSKIRTS_COMPONENT(Terrain)
public:
    /// Width, greatest height and length in metres.
    Vector3 size{1000, 100, 1000};
    std::vector<std::shared_ptr<TerrainLayer>> layers;
    std::shared_ptr<Texture> splatmap;
    /// Trees farther than this are not drawn.
    float treeDistance = 5000;
    /// Trees farther than this are drawn as billboards.
    float treeBillboardDistance = 50;
    /// Width of the band around treeBillboardDistance over which mesh and billboard cross-fade.
    float treeCrossFadeWidth = 10;
    std::vector<TreePrototype> treePrototypes;
    std::vector<TreeInstance> trees;
    bool castShadows = true;
    bool drawTreesAndFoliage = true;

    Terrain();
    ~Terrain() override;
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- heights ------------------------------------------------------------------------
    /// Samples per side of the height field.
    int heightmapResolution() const { return resolution_; }
    /// Normalised height (0..1) of a sample.
    float GetHeight(int x, int z) const;
    /// Replaces the height field (row-major, resolution × resolution values 0..1).
    void SetHeights(int resolution, std::vector<float> heights);
    const std::vector<float>& heights() const { return heights_; }
    /// World height of the ground below a world position (bilinear), terrain's y included.
    float SampleHeight(const Vector3& worldPosition) const;
    /// Ground normal at normalised coordinates (0..1).
    Vector3 GetInterpolatedNormal(float u, float v) const;

    // ---- layers -------------------------------------------------------------------------
    /// Replaces the splat map with `resolution` × `resolution` weights (x..w for layers 0..3).
    void SetSplatWeights(int resolution, const std::vector<Vector4>& weights);

    /// Changes with the heights (mesh rebuild bookkeeping).
    uint64_t version() const { return version_; }

private:
    friend class TerrainDrawer;
    float HeightAt(float u, float v) const;
    int resolution_ = 33;
    std::vector<float> heights_;
    std::shared_ptr<Texture> heightmap_;
    uint64_t version_ = 1;
    // Render meshes of the ground, a patch in each level of detail (finest first; a null one
    // uses the finer), rebuilt when the heights change.
    std::vector<TerrainPatch> patches_;
    uint64_t patchesVersion_ = 0;
    // Every tree placed on the ground, and what they were placed from (the trees, the heights'
    // version, the terrain's position): several passes a frame read them.
    std::vector<PlacedTree> placed_;
    std::vector<TreeInstance> placedFrom_;
    uint64_t placedVersion_ = 0;
    Vector3 placedOrigin_{0};
};
