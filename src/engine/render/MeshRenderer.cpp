/*
 * Links an object to the mesh and material slots it is drawn with, and lists it in its RenderWorld
 * from OnEnable to OnDisable. Meshes and materials are shared until mesh(), material() or
 * materials() is called; those replace the shared pointer with a private copy and remember having
 * done so, so later calls return the same copy. Assigning through a setter drops that memory. The
 * world box is cached and rebuilt on demand.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

OUTSKIRTS_REGISTER_COMPONENT(MeshRenderer);

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Fields(FieldVisitor& f) {
    f("mesh", mesh_)("materials", materials_)("castShadows", castShadows)("receiveShadows", receiveShadows);
}

void MeshRenderer::OnEnable() { RenderWorld::Add(RenderWorld::Of(*this).renderers, this); }
void MeshRenderer::OnDisable() { RenderWorld::Remove(RenderWorld::Of(*this).renderers, this); }

long MeshRenderer::lastRenderedFrame() { return FrameRenderer::frameNumber(); }

void MeshRenderer::setSharedMesh(std::shared_ptr<Mesh> m) {
    mesh_ = std::move(m);
    // The incoming mesh may be used by others, so the next mesh() call must copy again before
    // anyone edits it.
    ownsMesh_ = false;
}

std::shared_ptr<Mesh> MeshRenderer::mesh() {
    if (mesh_ && !ownsMesh_) {
        mesh_ = mesh_->Copy();
        ownsMesh_ = true;
    }
    return mesh_;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

// Slots set from outside are shared again: material() copies them anew (a freed copy's address
// may be reused by another material, so remembered pointers cannot be trusted after a set).
void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    // Forgets the copies of all slots, not only slot 0: the next materials() call copies the
    // remaining ones once more.
    ownCopies_.clear();
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    ownCopies_.clear();
    materials_ = std::move(list);
}

namespace {
// Gives slot `m` a copy unless it already is one this renderer made.
void OwnSlot(std::shared_ptr<Material>& m, std::vector<const Material*>& own) {
    // Empty slots stay empty. Two slots holding the same shared material end up with two separate
    // copies, since only the copies' addresses are remembered, not their source.
    if (!m || std::find(own.begin(), own.end(), m.get()) != own.end()) return;
    m = m->Copy();
    own.push_back(m.get());
}

}  // namespace

std::shared_ptr<Material> MeshRenderer::material() {
    if (materials_.empty()) return nullptr;
    OwnSlot(materials_[0], ownCopies_);
    return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (auto& m : materials_) OwnSlot(m, ownCopies_);
    return materials_;
}

Bounds MeshRenderer::bounds() const {
    const Transform& t = transform();
    if (!mesh_) return Bounds(t.position(), Vector3(0));
    // All three must match: the pointer catches a swapped mesh whose version happens to be equal,
    // the mesh version catches edited vertices, and the transform version catches movement.
    if (boundsMesh_ != mesh_.get() || boundsMeshVersion_ != mesh_->version() ||
        boundsTransformVersion_ != t.version()) {
        worldBounds_ = mesh_->bounds().Transformed(t.localToWorldMatrix());
        boundsMesh_ = mesh_.get();
        boundsMeshVersion_ = mesh_->version();
        boundsTransformVersion_ = t.version();
    }
    return worldBounds_;
}
