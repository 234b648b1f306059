#include "engine/physics/detail/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/Collider.h"

namespace physics_detail {

namespace {

// The shape of a wrapper, or of the first wrapper above it that belongs to a collider (a
// triangle of a mesh wraps its mesh, a compound part wraps its compound).
const ColliderLink* LinkOfWrapper(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent)
        if (const ColliderLink* l = LinkOfShape(w->getCollisionShape())) return l;
    return nullptr;
}

// Parts of compound shapes meet other shapes here; both carry their collider in the user pointer.
bool PartsMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const ColliderLink* la = LinkOfShape(a);
    const ColliderLink* lb = LinkOfShape(b);
    return !la || !lb || la->rules->MayTouch(*la, *lb);
}

// Surfaces meet with the average of their friction and of their bounciness.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const ColliderLink* a = LinkOfWrapper(w0);
    const ColliderLink* b = LinkOfWrapper(w1);
    if (a && b) {
        cp.m_combinedFriction = (a->collider->material.friction + b->collider->material.friction) * 0.5f;
        cp.m_combinedRestitution = (a->collider->material.bounciness + b->collider->material.bounciness) * 0.5f;
    }
    return true;
}

bool IsTrigger(const Owner& o) { return o.collider && o.collider->trigger; }

uint64_t MovedAt(const Owner& o) { return o.body ? o.body->movedAt : o.collider->movedAt; }

}  // namespace

class BulletWorld::Dispatcher final : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) { setNearCallback(Near); }
    uint64_t step = 0;

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const uint64_t step = static_cast<Dispatcher&>(dispatcher).step;
        if (pair.m_algorithm) {
            const Owner a = OwnerOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
            const Owner b = OwnerOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
            if (a.valid() && b.valid() && (IsTrigger(a) || IsTrigger(b)) && MovedAt(a) < step && MovedAt(b) < step)
                return;
        }
        defaultNearCallback(pair, dispatcher, info);
    }
};

class BulletWorld::PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const CollisionRules& rules) : rules_(rules) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Owner a = OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Owner b = OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return !a.valid() || !b.valid() || rules_.MayPair(a, b);
    }

private:
    const CollisionRules& rules_;
};

BulletWorld::BulletWorld(const CollisionRules& rules)
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      filter_(std::make_unique<PairFilter>(rules)) {
    // A box on a triangle gets one new contact point per step by default, so a small item lying
    // on the terrain wobbled on a corner, sank a little each step and at last fell through it (a
    // water bottle or a spark plug put back in the yard by the catcher below the world). A few
    // turned copies of the pair give it its whole face of contacts at once.
    config_->setConvexConvexMultipointIterations();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects only move when code moves them; the simulation updates their boxes then.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, 0, 0));
    // A swept body stops where it first touches, not up to 4 cm inside (Bullet's default), which
    // is more than a thin item is thick.
    world_->getDispatchInfo().m_allowedCcdPenetration = 0.0f;
    gCompoundChildShapePairCallback = PartsMayTouch;
    gCompoundCompoundChildShapePairCallback = PartsMayTouch;
    gContactAddedCallback = CombineMaterials;
}

BulletWorld::~BulletWorld() {
    // Bodies and objects belong to their links, which leave before the world does.
    world_.reset();
}

btCollisionDispatcher& BulletWorld::dispatcher() { return *dispatcher_; }

void BulletWorld::Step(float dt, uint64_t step) {
    dispatcher_->step = step;
    world_->stepSimulation(dt, 0, dt);
}

void BulletWorld::AddBody(btRigidBody& body) { world_->addRigidBody(&body, -1, -1); }
void BulletWorld::AddObject(btCollisionObject& object) { world_->addCollisionObject(&object, -1, -1); }

void BulletWorld::Remove(btCollisionObject& object) {
    if (auto* body = btRigidBody::upcast(&object))
        world_->removeRigidBody(body);
    else
        world_->removeCollisionObject(&object);
}

void BulletWorld::Refilter(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&object);
}

void BulletWorld::RefilterAll() {
    auto& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) Refilter(*objects[i]);
}

}  // namespace physics_detail
