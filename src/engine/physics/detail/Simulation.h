#pragma once
// The Bullet world of one scene and everything that keeps it in step with the components:
// registration, the per-step push of code-made changes, the step itself, the write-back of
// poses and velocities, the events and the queries. Internal to physics/.
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <memory>
#include <vector>

class Scene;
class Collider;
class Joint;
class Rigidbody;
class WheelCollider;

namespace physics_detail {

struct BodyLink;
struct ColliderLink;
struct JointLink;
class BulletWorld;
class ContactEvents;

class Simulation {
public:
    explicit Simulation(Scene& scene);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // ---- stepping -----------------------------------------------------------------------
    void Step(float dt);

    // ---- registration -------------------------------------------------------------------
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Add(Collider& c);
    void Remove(Collider& c);
    void Forget(Collider& c);
    void Add(Joint& j);
    void Remove(Joint& j);

    // ---- bodies -------------------------------------------------------------------------
    void SetSleeping(Rigidbody& rb, bool sleep);
    bool IsSleeping(const Rigidbody& rb) const;
    void GetBounds(const Collider& c, Vector3& min, Vector3& max) const;

    // ---- queries ------------------------------------------------------------------------
    /// The closest hit; `exclude` skips one body's colliders (a wheel's own car).
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, const Rigidbody* exclude,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers);
    bool SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                         bool firstOnly);

    // ---- collider pairs -----------------------------------------------------------------
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    /// Whether two colliders may touch: layers, ignored pairs, same body (the filters ask).
    bool MayTouch(const ColliderLink& a, const ColliderLink& b) const;

private:
    Scene& scene_;
    std::unique_ptr<BulletWorld> bullet_;
};

}  // namespace physics_detail
