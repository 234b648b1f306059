#pragma once
// Bullet's dynamics world with the engine's rules plugged in: the pair filter, the filter for
// parts of compound shapes, averaged friction and bounciness per pair of colliders, and trigger
// pairs left as they were while neither side moves. Internal to physics/.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/detail/CollisionRules.h"

namespace physics_detail {

class BulletWorld {
public:
    explicit BulletWorld(const CollisionRules& rules);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDiscreteDynamicsWorld& world() const { return *world_; }
    btCollisionDispatcher& dispatcher();

    /// Runs Bullet's step number `step`. A trigger pair whose two objects have not moved since
    /// it was last looked at (their `movedAt` is below `step`) keeps its contacts: looking again
    /// would find the same, and the triggers on parked vehicles against the terrain and the
    /// tree trunks were most of the world's collision work.
    void Step(float dt, uint64_t step);

    void AddBody(btRigidBody& body);
    void AddObject(btCollisionObject& object);
    /// Takes a body or collision object out (contacts with it are dropped).
    void Remove(btCollisionObject& object);
    /// Re-asks the filters about every pair of `object` (its layer or rules changed).
    void Refilter(btCollisionObject& object);
    /// Re-asks the filters about every pair in the world.
    void RefilterAll();

private:
    class PairFilter;
    class Dispatcher;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<PairFilter> filter_;
};

}  // namespace physics_detail
