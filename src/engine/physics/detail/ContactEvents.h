#pragma once
// Collision and trigger calls. After each step the touching pairs are read from Bullet's contact
// manifolds and compared with the pairs of the step before: new pairs get Enter, continuing ones
// Stay (once per step; not while both sides rest), ended ones Exit. Calls are made after the
// step, never during it; a pair whose collider or body leaves the world meanwhile gets its Exit
// at the next step, or at once when that collider or body is destroyed. Internal to physics/.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/Links.h"
#include "engine/physics/detail/PairIndex.h"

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
    void Dispatch(const std::vector<JointBreak>& breaks);
    /// `c` (a collider or a body) left the world: its pairs end and their exits are queued.
    void Drop(const Component* c);
    /// Makes the queued exits that involve `c` now, while it still exists.
    void DeliverPendingFor(const Component* c);

private:
    /// One side of a collision pair: a body, or a static collider.
    struct Side {
        const Component* key = nullptr;
        Ref<Rigidbody> body;
        Ref<Collider> collider;
        Ref<Object> object;
        Vector3 velocity{0};
        bool awake = false;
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
    /// This step's or the last step's pairs. Entries past `count` are kept for their memory.
    template <class Pair>
    struct Table {
        std::vector<Pair> pairs;
        size_t count = 0;
        PairIndex index;
        void Reset() {
            index.Clear(count);
            count = 0;
        }
        Pair& Add(const PairIndex::Key& key) {
            index.Insert(key, static_cast<uint32_t>(count));
            if (count == pairs.size()) pairs.emplace_back();
            return pairs[count++];
        }
    };

    void AddTrigger(const btPersistentManifold& m, const Owner& o0, const Owner& o1);
    void AddContacts(const btPersistentManifold& m, const Owner& o0, const Owner& o1);
    static Side MakeSide(const Owner& o, Collider* collider);

    void DispatchTriggers();
    void DispatchCollisions();
    void TriggerCall(const TriggerPair& p, int phase);
    void CollisionCall(const CollisionPair& p, int phase);
    const Collision& Seen(const CollisionPair& p, bool fromB, int phase);
    void DeliverPending(const Component* only);

    Table<TriggerPair> triggers_, triggersBefore_;
    Table<CollisionPair> collisions_, collisionsBefore_;
    std::vector<TriggerPair> pendingTriggerExits_;
    std::vector<CollisionPair> pendingCollisionExits_;
    Collision seen_;
};

}  // namespace physics_detail
