#pragma once
// Ray casts, sphere casts and sphere overlaps against a Bullet world, filtered per collider by
// layer mask, trigger flag and an optional body to leave out. Internal to physics/.
#include <vector>

#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/Links.h"

class Collider;

namespace physics_detail {

struct QueryFilter {
    int layerMask = ~0;
    bool hitTriggers = false;
    const Rigidbody* exclude = nullptr;
    /// Also leaves out every collider under this transform (what rides on a vehicle: its driver).
    const Transform* excludeUnder = nullptr;
    bool Accepts(const ColliderLink* c) const;
};

class Queries {
public:
    /// Every hit along the ray up to maxDistance; with `closestOnly` just the nearest one.
    static std::vector<RaycastHit> Ray(btCollisionWorld& w, const ::Ray& ray, float maxDistance, const QueryFilter& f,
                                       bool closestOnly);
    static bool SphereCast(btCollisionWorld& w, const ::Ray& ray, float radius, float maxDistance, const QueryFilter& f,
                           RaycastHit* hit);
    static std::vector<Collider*> OverlapSphere(btCollisionWorld& w, const Vector3& centre, float radius,
                                                const QueryFilter& f, bool firstOnly);
};

}  // namespace physics_detail
