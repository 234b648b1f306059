/*
 * Turns a shape description and a scale into a Bullet shape with its volume, centroid and inertia
 * per kilogram. Build picks the builder by kind; each builder checks its input before it creates
 * the Bullet shape, so a failure only logs and returns nullopt. Triangle meshes and terrain point
 * into arrays that travel with the result as its store, and these must live as long as the shape.
 * The description's center is not read here.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/physics/MeshData.h"

namespace physics_detail {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Bullet rounds convex shapes by a margin; small shapes get a smaller one so they keep their size.
constexpr float kMargin = 0.04f;
constexpr float kHullMargin = 0.005f;

// The array holds raw pointers into the two vectors, so neither may be resized once it is built.
struct TriangleStore final : ShapeStore {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct HeightStore final : ShapeStore {
    std::vector<float> heights;
};

std::optional<BuiltShape> Fail(const std::string& who, const std::string& why) {
    Log::Error("{}: {}; it takes no part in physics until that is fixed", who, why);
    return std::nullopt;
}

bool Positive(const Vector3& v) { return Finite(v) && v.x > 0 && v.y > 0 && v.z > 0; }

// Solid box of half extents h, per kilogram.
MassShare BoxMass(const Vector3& h, const Vector3& centre = Vector3(0)) {
    // The usual box inertia over 12 becomes a division by 3 with half extents: h = (1, 2, 3) gives
    // volume 48 and x inertia (4 + 9) / 3 = 4.33.
    return {8 * h.x * h.y * h.z, centre,
            Vector3(h.y * h.y + h.z * h.z, h.x * h.x + h.z * h.z, h.x * h.x + h.y * h.y) / 3.0f};
}

BuiltShape Made(btCollisionShape* shape, MassShare mass) {
    BuiltShape b;
    b.shape.reset(shape);
    b.mass = mass;
    return b;
}

}  // namespace

std::optional<BuiltShape> ShapeFactory::Build(const ShapeDesc& desc, const Vector3& scale, bool onMovingBody,
                                              const std::string& who) {
    // A mirrored scale of -2 builds the same shape as 2. Terrain ignores scale altogether, so it
    // skips the check below.
    const Vector3 s = glm::abs(scale);
    if (desc.kind != ShapeKind::Terrain && !Positive(s)) return Fail(who, "its object's scale has a zero axis");
    switch (desc.kind) {
        case ShapeKind::Box:
            return Box(desc, s, who);
        case ShapeKind::Sphere:
            return Sphere(desc, s, who);
        case ShapeKind::Capsule:
            return Capsule(desc, s, who);
        case ShapeKind::Mesh:
            return Mesh(desc, s, onMovingBody, who);
        case ShapeKind::Terrain:
            return Terrain(desc, who);
        case ShapeKind::Wheel:
            // A wheel has no shape: nullopt comes back without an error in the log.
            break;
    }
    return std::nullopt;
}

std::optional<BuiltShape> ShapeFactory::Box(const ShapeDesc& d, const Vector3& s, const std::string& who) {
    if (!Positive(d.size)) return Fail(who, "size must be above zero on every axis");
    const Vector3 h = d.size * s * 0.5f;
    auto* box = new btBoxShape(ToBt(h));
    // The margin is capped at a fifth of the smallest half extent: 0.1 gives 0.02, and from 0.2 up
    // the full 0.04 applies.
    box->setMargin(std::min(kMargin, 0.2f * std::min({h.x, h.y, h.z})));
    return Made(box, BoxMass(h));
}

std::optional<BuiltShape> ShapeFactory::Sphere(const ShapeDesc& d, const Vector3& s, const std::string& who) {
    // The sphere stays round under uneven scale by following the largest axis: radius 0.5 scaled
    // by (1, 3, 2) becomes 1.5.
    const float r = d.size.x * std::max({s.x, s.y, s.z});
    if (!std::isfinite(r) || r <= 0) return Fail(who, "radius must be above zero");
    return Made(new btSphereShape(r), {4.0f / 3.0f * kPi * r * r * r, Vector3(0), Vector3(0.4f * r * r)});
}

std::optional<BuiltShape> ShapeFactory::Capsule(const ShapeDesc& d, const Vector3& s, const std::string& who) {
    if (d.direction < 0 || d.direction > 2) return Fail(who, "direction must be 0 (X), 1 (Y) or 2 (Z)");
    // b and c are the two axes across the capsule; direction 2 gives 0 and 1.
    const int a = d.direction, b = (a + 1) % 3, c = (a + 2) % 3;
    const float r = d.size.x * std::max(s[b], s[c]);
    const float height = d.size.y * s[a];
    if (!std::isfinite(r) || r <= 0) return Fail(who, "radius must be above zero");
    if (!std::isfinite(height) || height < 0) return Fail(who, "height must not be negative");
    // The described height includes both caps, while Bullet wants the part between their centres:
    // height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a sphere.
    const float straight = std::max(0.0f, height - 2 * r);
    btCollisionShape* shape = a == 0   ? static_cast<btCollisionShape*>(new btCapsuleShapeX(r, straight))
                              : a == 1 ? static_cast<btCollisionShape*>(new btCapsuleShape(r, straight))
                                       : static_cast<btCollisionShape*>(new btCapsuleShapeZ(r, straight));
    // Inertia of the cylinder that holds it: close enough for a body's feel.
    const float total = straight + 2 * r;
    Vector3 inertia(0);
    inertia[a] = 0.5f * r * r;
    // The cylinder spans the full length with caps, whereas the volume below is the exact
    // capsule's.
    inertia[b] = inertia[c] = (3 * r * r + total * total) / 12.0f;
    return Made(shape, {kPi * r * r * straight + 4.0f / 3.0f * kPi * r * r * r, Vector3(0), inertia});
}

std::optional<BuiltShape> ShapeFactory::Mesh(const ShapeDesc& d, const Vector3& s, bool onMovingBody,
                                             const std::string& who) {
    const MeshData& m = *d.mesh;
    if (m.triangles.size() < 3 || m.triangles.size() % 3 != 0 || m.vertices.size() < 3)
        return Fail(who, "the mesh has no triangles");
    // Bullet follows these indices straight into the vertex array, so a bad one has to be caught
    // before the shape is built.
    for (int i : m.triangles)
        if (i < 0 || static_cast<size_t>(i) >= m.vertices.size())
            return Fail(who, "a triangle index is outside the vertex list");
    auto store = std::make_unique<TriangleStore>();
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vector3& v : m.vertices) {
        // Scale is baked into the stored vertices, so the bounds and mass below are in scaled
        // units too.
        const Vector3 p = v * s;
        if (!Finite(p)) return Fail(who, "a vertex is not a finite point");
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        store->vertices.insert(store->vertices.end(), {p.x, p.y, p.z});
    }
    // Mass comes from the bounding box, not the triangles. The floor keeps flat meshes from having
    // no volume: a 2 × 0 × 2 plane counts as 0.008.
    const MassShare mass = BoxMass(glm::max((hi - lo) * 0.5f, Vector3(1e-3f)), (lo + hi) * 0.5f);
    // The hull copies its points, so the store can be dropped on return.
    if (d.convex || onMovingBody) {
        if (!d.convex) Log::Warning("{}: a moving body needs a convex mesh; the hull of its vertices is used", who);
        auto* hull =
            new btConvexHullShape(store->vertices.data(), static_cast<int>(m.vertices.size()), 3 * sizeof(btScalar));
        // Larger meshes are reduced to the points that span the hull; up to 64 vertices are kept
        // as they are.
        if (m.vertices.size() > 64) hull->optimizeConvexHull();
        hull->setMargin(kHullMargin);
        return Made(hull, mass);
    }
    store->indices = m.triangles;
    store->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(m.triangles.size() / 3), store->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(m.vertices.size()), store->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    BuiltShape b = Made(new btBvhTriangleMeshShape(store->array.get(), true), mass);
    // Moving the pointer leaves the store at the same address, so the shape's references stay
    // valid.
    b.store = std::move(store);
    return b;
}

std::optional<BuiltShape> ShapeFactory::Terrain(const ShapeDesc& d, const std::string& who) {
    const size_t n = static_cast<size_t>(std::max(d.resolution, 0));
    if (d.resolution < 2) return Fail(who, "heightmapResolution must be at least 2");
    if (d.heights->size() != n * n)
        return Fail(who, fmt::format("it has {} heights for a {} × {} height field", d.heights->size(), n, n));
    if (!Finite(d.size) || d.size.x <= 0 || d.size.z <= 0 || d.size.y < 0)
        return Fail(who, "size must be above zero in width and length, and not negative in height");
    auto store = std::make_unique<HeightStore>();
    store->heights.reserve(n * n);
    for (float h : *d.heights) {
        if (!std::isfinite(h)) return Fail(who, "a height is not a finite number");
        // Heights are fractions of size.y: 0.25 with size.y 40 is stored as 10. This is why the
        // vertical scaling below is 1.
        store->heights.push_back(math::Clamp01(h) * d.size.y);
    }
    const auto [lo, hi] = std::minmax_element(store->heights.begin(), store->heights.end());
    const int res = d.resolution;
    // Bullet reads the heights in place, so the vector must not change from here on; the 1 makes Y
    // the up axis.
    auto* field = new btHeightfieldTerrainShape(res, res, store->heights.data(), *lo, *hi, 1, false);
    // Samples sit on cell corners: 5 samples across a width of 100 make 4 cells of 25.
    const float cells = static_cast<float>(res - 1);
    field->setLocalScaling(btVector3(d.size.x / cells, 1, d.size.z / cells));
    // Bullet centres a height field on its box; the terrain starts at the object's position.
    BuiltShape b = Made(field, {});
    // The vertical centre depends on the heights present, not on size.y: a range of 10 to 30 gives
    // 20. The mass stays at zero volume.
    b.worldOffset = Vector3(d.size.x * 0.5f, (*lo + *hi) * 0.5f, d.size.z * 0.5f);
    b.worldAligned = true;
    b.store = std::move(store);
    return b;
}

}  // namespace physics_detail
