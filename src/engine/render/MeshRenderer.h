#pragma once
// Draws a mesh with one material per submesh (material slot).
//
//   scene file   {"type": "MeshRenderer", "mesh": "box", "materials": ["Red", {"color": "#00FF00"}],
//                 "castShadows": true, "receiveShadows": true}
//   mesh         sharedMesh / setSharedMesh (swap the mesh), mesh() (this renderer's own copy,
//                made on first call, for vertex editing)
//   materials    sharedMaterial(s) / setSharedMaterial(s) (slot list), material() / materials()
//                (this renderer's own copies, made on first call: tint one object only)
//   bounds       bounds (world box), isVisible (drawn by some camera last frame)
//
// Submesh i is drawn with slot i; submeshes without a slot are not drawn, extra slots are unused.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

class Mesh;
class Material;

class MeshRenderer : public Component {
    OUTSKIRTS_COMPONENT(MeshRenderer)
public:
    bool castShadows = true;
    bool receiveShadows = true;

    MeshRenderer();
    ~MeshRenderer() override;
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- mesh ---------------------------------------------------------------------------
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> m);
    /// This renderer's own mesh: a copy of the shared one, made on the first call.
    std::shared_ptr<Mesh> mesh();

    // ---- materials ----------------------------------------------------------------------
    /// Slot 0, or nullptr when there is no slot.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Sets slot 0 (adding it when the list is empty).
    void setSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    /// This renderer's own copy of slot 0 (made on the first call; nullptr without slots).
    std::shared_ptr<Material> material();
    /// Own copies of every slot (each copied once).
    const std::vector<std::shared_ptr<Material>>& materials();

    // ---- extent -------------------------------------------------------------------------
    /// World-space box around the mesh (empty box at the object's position without a mesh).
    Bounds bounds() const;
    /// Drawn by at least one camera during the last rendered frame.
    bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ + 1 >= lastRenderedFrame(); }

private:
    friend class FrameRenderer;
    static long lastRenderedFrame();
    std::shared_ptr<Mesh> mesh_;
    bool ownsMesh_ = false;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<const Material*> ownCopies_;
    long visibleFrame_ = -1;
    // World bounds cache.
    mutable Bounds worldBounds_;
    mutable uint64_t boundsTransformVersion_ = ~0ull, boundsMeshVersion_ = ~0ull;
    mutable const Mesh* boundsMesh_ = nullptr;
};
