/*
 * Holds a collider's triangles, its own or fetched from one global source on enable, and describes
 * them to the physics world.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/detail/ShapeDesc.h"

OUTSKIRTS_REGISTER_COMPONENT(MeshCollider);

namespace {
MeshCollider::MeshSource& Source() {
    static MeshCollider::MeshSource source;
    return source;
}
}  // namespace

void MeshCollider::SetMeshSource(MeshSource source) { Source() = std::move(source); }

void MeshCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("convex", convex)("sharedMesh", mesh_);
}

void MeshCollider::OnEnable() {
    // Own triangles win over the source. If the source returns false the mesh stays empty, yet the
    // collider is still added.
    if (mesh_.triangles.empty() && Source()) {
        MeshData fromSource;
        if (Source()(gameObject(), fromSource)) SetMesh(std::move(fromSource));
    }
    Collider::OnEnable();
}

void MeshCollider::SetMesh(MeshData mesh) {
    mesh_ = std::move(mesh);
    ++version_;
}

void MeshCollider::DescribeShape(physics_detail::ShapeDesc& out) const {
    out.kind = physics_detail::ShapeKind::Mesh;
    out.convex = convex;
    // Points at the member, without copying, so it is valid only while this collider lives.
    out.mesh = &mesh_;
    out.dataVersion = version_;
}
