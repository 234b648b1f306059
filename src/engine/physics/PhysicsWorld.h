#pragma once
// The physics world of one scene (a SceneService, made on first use): one simulation that the
// physics components register with. Gameplay normally goes through Physics and the components;
// this is the per-scene entry point behind them.
//
//   stepping    Step (PhysicsSystem::Step calls it once per fixed step)
//   queries     Raycast / RaycastAll / SphereCast / OverlapSphere (see Physics.h)
//   pairs       IgnoreCollision / GetIgnoreCollision
//   profiling   times / ResetTimes
//   components  Add / Remove for bodies, colliders and joints (engine-internal)
#include <memory>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/Scene.h"
#include "engine/physics/RaycastHit.h"

class Collider;
class Joint;
class Rigidbody;

namespace physics_detail {
class Simulation;
}

class PhysicsWorld final : public SceneService {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    /// The world of `scene`, made on first use.
    static PhysicsWorld& Of(Scene& scene) { return scene.Service<PhysicsWorld>(); }

    // ---- stepping -----------------------------------------------------------------------
    /// One step of `dt` seconds: code-made changes go in, the simulation runs, poses come back
    /// out, then joint-break, trigger and collision calls are made.
    void Step(float dt);

    // ---- queries (layerMask as in Physics; hitTriggers already resolved) ----------------
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers);
    bool SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                         bool firstOnly = false);

    // ---- collider pairs -----------------------------------------------------------------
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // ---- profiling ----------------------------------------------------------------------
    /// Wall-clock seconds spent in Step, by stage: pushing code-made changes and wheel forces
    /// in, Bullet's own step, writing poses back and making the calls.
    struct StepTimes {
        long steps = 0;
        double sync = 0, simulate = 0, events = 0;
    };
    const StepTimes& times() const;
    void ResetTimes();

    // ---- components (engine-internal) ---------------------------------------------------
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// A removed collider or body is about to be destroyed: exit calls still owed for it are made now.
    void Forget(const Component& component);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    physics_detail::Simulation& simulation() { return *sim_; }

private:
    std::unique_ptr<physics_detail::Simulation> sim_;
};
