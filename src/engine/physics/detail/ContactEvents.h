#pragma once
// Collision and trigger calls. After each step the touching pairs are read from Bullet's contact
// manifolds and compared with the pairs of the step before: new pairs get Enter, continuing ones
// Stay (once per step), ended ones Exit. Calls are made after the step, never during it; a pair
// whose collider or body leaves the world meanwhile gets its Exit at the next step, or at once
// when that collider is destroyed. Internal to physics/.
#include "engine/core/Ref.h"
#include "engine/physics/detail/Links.h"

#include <unordered_map>
#include <utility>
#include <vector>

class Component;
class Object;

namespace physics_detail {

class ContactEvents {
public:
    struct JointBreak {
        Ref<Object> object;
        float force = 0;
    };

    /// Reads the touching pairs of the step that just ran.
    void Collect(btDispatcher& dispatcher);
    /// Makes this step's calls: joint breaks, queued exits, triggers, then collisions.
    void Dispatch(std::vector<JointBreak> breaks);
    /// `c` (a collider or a body) left the world: its pairs end and their exits are queued.
    void Drop(const Component* c);
    /// Makes the queued exits that involve `c` now, while it still exists.
    void DeliverPendingFor(const Component* c);

private:
    using Key = std::pair<const void*, const void*>;
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    /// One side of a collision pair: a body, or a static collider.
    struct Side {
        const Component* key = nullptr;
        Ref<Rigidbody> body;
        Ref<Collider> collider;
        Ref<Object> object;
        Vector3 velocity{0};
    };
    struct Contact {
        Vector3 point, normalOnB;
        float separation, impulse;
        Collider* a;
        Collider* b;
    };
    struct TriggerPair {
        Ref<Collider> a, b;
        bool alive = true;
    };
    struct CollisionPair {
        Side a, b;
        std::vector<Contact> contacts;
        bool alive = true;
    };
    template <class Pair> struct Table {
        std::vector<Pair> pairs;
        std::unordered_map<Key, size_t, KeyHash> index;
        void Clear() { pairs.clear(); index.clear(); }
    };

    void AddTrigger(ColliderLink* a, ColliderLink* b);
    void AddContact(const btCollisionObject* o0, const btCollisionObject* o1, const btManifoldPoint& p);
    static Side MakeSide(const Owner& o, Collider* collider);
    static Key KeyOf(const TriggerPair& p);
    static Key KeyOf(const CollisionPair& p);

    void DispatchTriggers();
    void DispatchCollisions();
    void TriggerCall(const TriggerPair& p, int phase);
    void CollisionCall(const CollisionPair& p, int phase);
    void DeliverPending(const Component* only);

    Table<TriggerPair> triggerNow_, triggerState_;
    Table<CollisionPair> collisionNow_, collisionState_;
    std::vector<TriggerPair> pendingTriggerExits_;
    std::vector<CollisionPair> pendingCollisionExits_;
};

}  // namespace physics_detail
