#pragma once
// The base of every collider. A collider belongs to the nearest Rigidbody on its object or its
// parents; without one it is static (it never moves unless code moves its Transform).
// The object's layer decides what it collides with (Physics::IgnoreLayerCollision).
//
//   settings    isTrigger (reports overlaps through OnTrigger* instead of touching), material
//   body        attachedRigidbody
//   bounds      world box around the collider as of the last physics step
#include "engine/core/Component.h"
#include "engine/physics/PhysicMaterial.h"

class Rigidbody;

namespace physics_detail {
struct ShapeDesc;
struct ColliderLink;
class Simulation;
}  // namespace physics_detail

class Collider : public Component {
public:
    /// Overlaps call OnTriggerEnter / Stay / Exit instead of making contacts.
    bool isTrigger = false;
    PhysicMaterial material;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The body this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider (min, max); both zero before it is in a world.
    void GetBounds(Vector3& min, Vector3& max) const;

    /// Describes the shape in its object's local space; the world checks it and logs what is
    /// unusable. Engine-internal.
    virtual void DescribeShape(physics_detail::ShapeDesc& out) const = 0;

private:
    friend class physics_detail::Simulation;
    Ref<Rigidbody> attached_;
    physics_detail::ColliderLink* link_ = nullptr;
};
