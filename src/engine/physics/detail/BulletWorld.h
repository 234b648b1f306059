#pragma once
// Bullet's dynamics world with the engine's rules plugged in: the pair filter, the filter for
// parts of compound shapes, and averaged friction and bounciness per pair of colliders.
// Internal to physics/.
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
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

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
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<PairFilter> filter_;
};

}  // namespace physics_detail
