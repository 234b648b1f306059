#pragma once
// Height-field ground: `heightmapResolution` × `heightmapResolution` samples (row-major, rows
// along Z, values 0..1 scaled by size.y) spanning size.x × size.z metres from the object's
// position along +X and +Z. The object's rotation and scale are not applied.
//
//   data        heightmapResolution / size / heights (the same fields as the renderer's Terrain) / SetHeights
//   source      SetHeightSource: where a collider without heights gets them (the renderer's Terrain)
//   sampling    SampleHeight
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/Collider.h"

/// A square height field as TerrainCollider reads it.
struct HeightfieldData {
    int resolution = 0;
    Vector3 size{1000, 100, 1000};
    std::vector<float> heights;
};

class TerrainCollider final : public Collider {
    OUTSKIRTS_COMPONENT(TerrainCollider)
public:
    /// Width, greatest height and length in metres.
    Vector3 size{1000, 100, 1000};

    /// Fills `out` with the height field of `object`; false when it has none.
    using HeightSource = std::function<bool(const Object& object, HeightfieldData& out)>;
    /// Sets the global height source (one for the whole engine; empty clears it).
    static void SetHeightSource(HeightSource source);

    void Fields(FieldVisitor& f) override;
    /// Takes the heights from the source when it has none of its own.
    void OnEnable() override;
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

    int heightmapResolution() const { return resolution_; }
    const std::vector<float>& heights() const { return heights_; }
    /// Replaces the samples (resolution × resolution values 0..1); rebuilt at the next physics step.
    void SetHeights(int resolution, std::vector<float> heights);
    /// World height of the ground below a world point (bilinear), or the object's height outside.
    float SampleHeight(const Vector3& worldPosition) const;

private:
    int resolution_ = 0;
    std::vector<float> heights_;
    uint64_t version_ = 1;
};
