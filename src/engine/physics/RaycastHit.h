#pragma once
// The result of a ray or sphere cast: where it hit, the surface normal, the distance along the
// ray and the collider it hit (with that collider's body and transform).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    /// World point of the hit (for sphere casts: the contact point on the surface).
    Vector3 point{0};
    /// World surface normal at the hit, facing the ray.
    Vector3 normal{0};
    /// Metres from the ray's origin to the hit (for sphere casts: how far the sphere travelled).
    float distance = 0;
    /// The collider hit; reads null once that collider is destroyed.
    Ref<Collider> collider;
    /// Triangle of a mesh or terrain collider that was hit, or -1.
    int triangleIndex = -1;

    /// The body the hit collider belongs to, or nullptr for a static collider.
    Rigidbody* rigidbody() const;
    /// The hit collider's transform (nullptr once it is gone).
    Transform* transform() const;
};
