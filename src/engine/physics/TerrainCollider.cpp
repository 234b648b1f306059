/*
 * Holds a square grid of heights, filled from saved fields, SetHeights or one global source, and
 * serves it to the physics shape and to height queries.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/detail/ShapeDesc.h"

OUTSKIRTS_REGISTER_COMPONENT(TerrainCollider);

namespace {
TerrainCollider::HeightSource& Source() {
    // Built on first use, so it can be set during static initialization.
    static TerrainCollider::HeightSource source;
    return source;
}
}  // namespace

void TerrainCollider::SetHeightSource(HeightSource source) { Source() = std::move(source); }

void TerrainCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("heightmapResolution", resolution_)("size", size)("heights", heights_);
}

void TerrainCollider::OnEnable() {
    // Heights the collider already has win over the source. This runs before the base OnEnable, so
    // the samples are in place by then.
    if (heights_.empty() && Source()) {
        HeightfieldData data;
        if (Source()(gameObject(), data)) {
            size = data.size;
            SetHeights(data.resolution, std::move(data.heights));
        }
    }
    Collider::OnEnable();
}

void TerrainCollider::SetHeights(int resolution, std::vector<float> heights) {
    resolution_ = resolution;
    heights_ = std::move(heights);
    // Marks the samples as changed for readers of dataVersion.
    ++version_;
}

float TerrainCollider::SampleHeight(const Vector3& worldPosition) const {
    const Vector3 origin = transform().position();
    const size_t n = static_cast<size_t>(resolution_);
    if (resolution_ < 2 || heights_.size() != n * n || size.x <= 0 || size.z <= 0) return origin.y;
    const float cells = static_cast<float>(resolution_ - 1);
    const float u = math::Clamp01((worldPosition.x - origin.x) / size.x) * cells;
    const float v = math::Clamp01((worldPosition.z - origin.z) / size.z) * cells;
    // Capped at n - 2 so the +1 neighbour exists. At the far edge with resolution 3, u is 2, x0 is
    // 1 and fu is 1, which reads the last sample.
    const size_t x0 = std::min(static_cast<size_t>(u), n - 2), z0 = std::min(static_cast<size_t>(v), n - 2);
    const float fu = u - static_cast<float>(x0), fv = v - static_cast<float>(z0);
    auto at = [&](size_t x, size_t z) { return heights_[z * n + x]; };
    const float h = (at(x0, z0) * (1 - fu) + at(x0 + 1, z0) * fu) * (1 - fv) +
                    (at(x0, z0 + 1) * (1 - fu) + at(x0 + 1, z0 + 1) * fu) * fv;
    return origin.y + h * size.y;
}

void TerrainCollider::DescribeShape(physics_detail::ShapeDesc& out) const {
    out.kind = physics_detail::ShapeKind::Terrain;
    out.size = size;
    // Points at the collider's own vector, so the description must not outlive it.
    out.heights = &heights_;
    out.resolution = resolution_;
    out.dataVersion = version_;
}
