/*
 * Turns contact manifolds into calls on components in two stages. `Collect` moves the current
 * pairs into the "before" tables and refills the current ones, through `AddTrigger` when a trigger
 * is involved and `AddContacts` otherwise. `Dispatch` then looks pairs up in the opposite table to
 * choose Enter, Stay or Exit. `Drop` can come between the stages or from within a call: it marks
 * pairs as ended and queues their exits for `DeliverPending`. `Collect` has to run once per step
 * before `Dispatch`, or the comparison is made against the wrong step.
 */
#include "engine/physics/detail/ContactEvents.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PartLookup.h"

namespace physics_detail {

namespace {

// The values index the two name tables below, so the order of all three must match.
enum Phase { kEnter, kStay, kExit };
constexpr const char* kTriggerNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
constexpr const char* kCollisionNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};

// Surfaces closer than this count as touching (Bullet keeps contacts a little before they touch).
constexpr float kContactOffset = 0.01f;

// Calls `call` on every running component of `o`. The list is copied first, since a call may
// add components; a component that throws is logged and the others still get their call.
template <class F>
void CallOn(Object* o, const char* what, F&& call) {
    // Up to 16 components are copied on the stack; a longer list goes to the heap.
    std::array<Component*, 16> small;
    std::vector<Component*> large;
    const auto& all = o->components();
    Component** targets = small.data();
    if (all.size() > small.size()) {
        large.resize(all.size());
        targets = large.data();
    }
    const size_t n = all.size();
    for (size_t i = 0; i < n; ++i) targets[i] = all[i].get();
    for (size_t i = 0; i < n; ++i) {
        Component* c = targets[i];
        // Tested right before the call, since a component called earlier in this loop may have
        // disabled or destroyed this one.
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        try {
            call(*c);
        } catch (const std::exception& e) {
            Log::Error("{}.{} on \"{}\": {}", c->TypeName(), what, o->name, e.what());
        }
    }
}

Object* BodyObject(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? &rb->gameObject() : nullptr;
}

bool Running(const Component* c) { return c && c->isActiveAndEnabled(); }

// A few distinct objects, without allocating in the common case.
class ObjectSet {
public:
    void Add(Object* o) {
        if (!o || std::find(begin(), end(), o) != end()) return;
        if (n_ < small_.size())
            small_[n_++] = o;
        else
            extra_.push_back(o);
    }
    // The range covers only the first eight objects; callers walk `extra()` as well to reach the
    // rest.
    Object* const* begin() const { return small_.data(); }
    Object* const* end() const { return small_.data() + n_; }
    const std::vector<Object*>& extra() const { return extra_; }

private:
    std::array<Object*, 8> small_{};
    size_t n_ = 0;
    std::vector<Object*> extra_;
};

}  // namespace

// ---- collecting -----------------------------------------------------------------------------

void ContactEvents::Collect(btDispatcher& dispatcher) {
    // The older tables are emptied before the swap. Afterwards the "before" tables hold the last
    // step's pairs, and the current ones start at count 0 with their memory kept.
    triggersBefore_.Reset();
    collisionsBefore_.Reset();
    std::swap(triggers_, triggersBefore_);
    std::swap(collisions_, collisionsBefore_);
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        // Bullet can keep a manifold for two objects whose bounding boxes overlap without any
        // contact point between them.
        if (m.getNumContacts() == 0) continue;
        const Owner o0 = OwnerOf(m.getBody0()), o1 = OwnerOf(m.getBody1());
        if (!o0.valid() || !o1.valid()) continue;
        if ((o0.collider && o0.collider->trigger) || (o1.collider && o1.collider->trigger))
            AddTrigger(m, o0, o1);
        else
            AddContacts(m, o0, o1);
    }
}

void ContactEvents::AddTrigger(const btPersistentManifold& m, const Owner& o0, const Owner& o1) {
    for (int k = 0; k < m.getNumContacts(); ++k) {
        const btManifoldPoint& p = m.getContactPoint(k);
        // A trigger needs real contact, with a distance of zero or less; solids in `AddContacts`
        // are given the slack of `kContactOffset`.
        if (p.getDistance() > 0) continue;
        ColliderLink* a = PartOf(o0, p.m_partId0, p.m_index0);
        ColliderLink* b = PartOf(o1, p.m_partId1, p.m_index1);
        if (!a || !b) continue;
        // Ordering by address gives the pair one key whichever way round Bullet lists the objects.
        // The lookups between steps rely on this order.
        if (b->collider < a->collider) std::swap(a, b);
        const PairIndex::Key key{a->collider, b->collider};
        if (triggers_.index.Find(key) != PairIndex::kNone) continue;
        TriggerPair& pair = triggers_.Add(key);
        // The slot may hold a pair from an earlier step, so all its fields are overwritten,
        // including a cleared `alive`.
        pair = {a->collider, b->collider, true};
    }
}

// Describes one side of a pair. The key is the body if there is one, so contacts of several parts
// of a compound gather in one pair; otherwise it is the collider itself. A side without a body
// keeps zero velocity and `awake` false, and a kinematic body also counts as not awake, so a
// sleeping body on either of them is a pair at rest.
ContactEvents::Side ContactEvents::MakeSide(const Owner& o, Collider* collider) {
    Side s;
    if (o.body) {
        const btRigidBody& b = *o.body->body;
        s.key = o.body->rb;
        s.body = o.body->rb;
        s.object = &o.body->rb->gameObject();
        s.velocity = o.body->kinematic ? FromBt(b.getLinearVelocity()) : o.body->stepVelocity;
        s.awake = !o.body->kinematic && b.isActive();
    } else {
        s.key = o.collider->collider;
        s.object = &o.collider->collider->gameObject();
    }
    s.collider = collider;
    return s;
}

void ContactEvents::AddContacts(const btPersistentManifold& m, const Owner& o0, const Owner& o1) {
    // Looked up at the first contact that passes the tests, so a manifold with only distant points
    // creates no pair. The pointer stays valid through the loop because at most one `Add`, which
    // may move the vector, happens per call.
    CollisionPair* pair = nullptr;
    bool flipped = false;
    for (int k = 0; k < m.getNumContacts(); ++k) {
        const btManifoldPoint& p = m.getContactPoint(k);
        if (p.getDistance() > kContactOffset) continue;
        ColliderLink* c0 = PartOf(o0, p.m_partId0, p.m_index0);
        ColliderLink* c1 = PartOf(o1, p.m_partId1, p.m_index1);
        if (!c0 || !c1) continue;
        if (!pair) {
            // Another manifold of the same two objects (a part of a compound) may have come
            // first, in either order: keep one pair.
            const void* k0 = o0.body ? static_cast<const void*>(o0.body->rb) : o0.collider->collider;
            const void* k1 = o1.body ? static_cast<const void*>(o1.body->rb) : o1.collider->collider;
            uint32_t at = collisions_.index.Find({k0, k1});
            if (at == PairIndex::kNone && (at = collisions_.index.Find({k1, k0})) != PairIndex::kNone) flipped = true;
            if (at == PairIndex::kNone) {
                pair = &collisions_.Add({k0, k1});
                pair->a = MakeSide(o0, c0->collider);
                pair->b = MakeSide(o1, c1->collider);
                // A reused slot still holds the contacts of an earlier step; clearing drops them
                // but keeps the allocation.
                pair->contacts.clear();
                pair->alive = true;
            } else {
                pair = &collisions_.pairs[at];
            }
        }
        // The stored point is the middle between the two surface points, and the normal points
        // from B towards A.
        Contact c{FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                  FromBt(p.m_normalWorldOnB),
                  p.getDistance(),
                  p.getAppliedImpulse(),
                  c0->collider,
                  c1->collider};
        // Contacts in one pair must share one orientation. If the pair was stored as (k1, k0), the
        // colliders change places and a normal of (0, 1, 0) becomes (0, -1, 0).
        if (flipped) {
            std::swap(c.a, c.b);
            c.normalOnB = -c.normalOnB;
        }
        pair->contacts.push_back(c);
    }
}

// ---- leaving --------------------------------------------------------------------------------

void ContactEvents::Drop(const Component* c) {
    // A dropped pair stays in the table with `alive` cleared. After the next `Collect` it sits in
    // the "before" table, where the cleared flag prevents a second Exit and makes a renewed touch
    // count as Enter.
    for (size_t i = 0; i < triggers_.count; ++i) {
        TriggerPair& p = triggers_.pairs[i];
        if (p.alive && (p.a.get() == c || p.b.get() == c)) {
            p.alive = false;
            pendingTriggerExits_.push_back(p);
        }
    }
    for (size_t i = 0; i < collisions_.count; ++i) {
        CollisionPair& p = collisions_.pairs[i];
        if (p.alive && (p.a.key == c || p.b.key == c)) {
            p.alive = false;
            // The queued copy carries the two sides but no contacts, so `Seen` falls back to the
            // collider stored in the side.
            pendingCollisionExits_.push_back({p.a, p.b, {}, true});
        }
    }
}

void ContactEvents::DeliverPendingFor(const Component* c) { DeliverPending(c); }

// Hands out the queued exits that involve `only`, or all of them when it is null.
void ContactEvents::DeliverPending(const Component* only) {
    if (pendingTriggerExits_.empty() && pendingCollisionExits_.empty()) return;
    auto involves = [only](const void* a, const void* b) { return !only || a == only || b == only; };
    // Matching exits are moved out of the queue before any call is made, because a call may lead
    // to `Drop`, which appends to the same queue.
    std::vector<TriggerPair> triggers;
    std::erase_if(pendingTriggerExits_, [&](TriggerPair& p) {
        if (!involves(p.a.get(), p.b.get())) return false;
        triggers.push_back(std::move(p));
        return true;
    });
    std::vector<CollisionPair> collisions;
    std::erase_if(pendingCollisionExits_, [&](CollisionPair& p) {
        if (!involves(p.a.key, p.b.key)) return false;
        collisions.push_back(std::move(p));
        return true;
    });
    for (const auto& p : triggers)
        if (p.a && p.b) TriggerCall(p, kExit);
    for (const auto& p : collisions)
        if (p.a.object && p.b.object) CollisionCall(p, kExit);
}

// ---- calling --------------------------------------------------------------------------------

void ContactEvents::Dispatch(const std::vector<JointBreak>& breaks) {
    for (const JointBreak& b : breaks)
        if (Object* o = b.object.get()) CallOn(o, "OnJointBreak", [&](Component& c) { c.OnJointBreak(b.force); });
    // Queued exits go out before this step's pairs, so a pair that ended and touched again gets
    // its Exit before the new Enter.
    DeliverPending(nullptr);
    DispatchTriggers();
    DispatchCollisions();
}

// Pairs are walked by index: calls may end pairs (Drop only clears their flag), never add any.
void ContactEvents::DispatchTriggers() {
    for (size_t i = 0; i < triggers_.count; ++i) {
        const TriggerPair& p = triggers_.pairs[i];
        if (!p.alive || !Running(p.a.get()) || !Running(p.b.get())) continue;
        // A pair found in the last step's table but ended by `Drop` does not count as continuing:
        // it gets Enter again, not Stay.
        const uint32_t was = triggersBefore_.index.Find({p.a.get(), p.b.get()});
        const bool stays = was != PairIndex::kNone && triggersBefore_.pairs[was].alive;
        TriggerCall(p, stays ? kStay : kEnter);
    }
    // What remains are pairs that were alive last step and have no entry now. One dropped since
    // `Collect` still has its entry here, so its Exit comes from the queue alone.
    for (size_t i = 0; i < triggersBefore_.count; ++i) {
        const TriggerPair& p = triggersBefore_.pairs[i];
        if (p.alive && p.a && p.b && triggers_.index.Find({p.a.get(), p.b.get()}) == PairIndex::kNone)
            TriggerCall(p, kExit);
    }
}

void ContactEvents::DispatchCollisions() {
    for (size_t i = 0; i < collisions_.count; ++i) {
        const CollisionPair& p = collisions_.pairs[i];
        if (!p.alive || !Running(p.a.key) || !Running(p.b.key)) continue;
        const uint32_t was = collisionsBefore_.index.Find({p.a.key, p.b.key});
        const bool stays = was != PairIndex::kNone && collisionsBefore_.pairs[was].alive;
        // Bodies at rest on each other keep their pair but are not told about it every step.
        if (stays && !p.a.awake && !p.b.awake) continue;
        // A first touch is reported as Enter even when both sides rest, because the check above
        // only holds back Stay.
        CollisionCall(p, stays ? kStay : kEnter);
    }
    for (size_t i = 0; i < collisionsBefore_.count; ++i) {
        const CollisionPair& p = collisionsBefore_.pairs[i];
        if (p.alive && p.a.object && p.b.object && collisions_.index.Find({p.a.key, p.b.key}) == PairIndex::kNone)
            CollisionCall(p, kExit);
    }
}

void ContactEvents::TriggerCall(const TriggerPair& p, int phase) {
    auto call = [phase](Component& c, Collider& other) {
        if (phase == kEnter)
            c.OnTriggerEnter(other);
        else if (phase == kStay)
            c.OnTriggerStay(other);
        else
            c.OnTriggerExit(other);
    };
    // Side a is told about b, then b about a. The references are read anew in each round, since
    // calls in the first may have ended one of the colliders.
    for (bool fromB : {false, true}) {
        Collider* self = (fromB ? p.b : p.a).get();
        Collider* other = (fromB ? p.a : p.b).get();
        if (!self || !other) return;
        Object* own = &self->gameObject();
        Object* body = BodyObject(*self);
        CallOn(own, kTriggerNames[phase], [&](Component& c) { call(c, *other); });
        // The body's object hears of triggers on its child colliders too; the comparison avoids a
        // second call when both are the same object.
        if (body && body != own) CallOn(body, kTriggerNames[phase], [&](Component& c) { call(c, *other); });
    }
}

// Builds the collision as one side sees it. The result lives in the shared `seen_`, so the
// reference holds only until the next call overwrites it.
const Collision& ContactEvents::Seen(const CollisionPair& p, bool fromB, int phase) {
    const Side& self = fromB ? p.b : p.a;
    const Side& other = fromB ? p.a : p.b;
    Collision& c = seen_;
    // Contacts are stored from a's view, so b gets normals and impulses reversed. With normal (0,
    // 1, 0) and impulse 2, a sees (0, 2, 0) and b sees (0, -2, 0).
    const float sign = fromB ? -1.0f : 1.0f;
    c.contacts.clear();
    c.impulse = Vector3(0);
    for (const Contact& k : p.contacts) {
        c.contacts.push_back({k.point, k.normalOnB * sign, k.separation, fromB ? k.b : k.a, fromB ? k.a : k.b});
        c.impulse += k.normalOnB * (k.impulse * sign);
    }
    // Exits have no contacts left: their speeds are the ones after the step.
    const Rigidbody* selfBody = self.body.get();
    const Rigidbody* otherBody = other.body.get();
    const Vector3 vSelf = phase == kExit ? (selfBody ? selfBody->velocity : Vector3(0)) : self.velocity;
    const Vector3 vOther = phase == kExit ? (otherBody ? otherBody->velocity : Vector3(0)) : other.velocity;
    // The other side as seen from this one: falling at (0, -3, 0) onto something still gives (0,
    // 3, 0).
    c.relativeVelocity = vOther - vSelf;
    c.collider = c.contacts.empty() ? other.collider.get() : c.contacts.front().otherCollider;
    c.rigidbody = other.body.get();
    c.gameObject = other.object.get();
    return c;
}

void ContactEvents::CollisionCall(const CollisionPair& p, int phase) {
    for (bool fromB : {false, true}) {
        const Side& self = fromB ? p.b : p.a;
        // The body's object, and the objects of its colliders that touched.
        ObjectSet receivers;
        // Receivers are gathered before the first call. The body's object goes in first, and a
        // collider on that same object adds nothing.
        receivers.Add(self.object.get());
        if (Collider* c = self.collider.get()) receivers.Add(&c->gameObject());
        for (const Contact& k : p.contacts) receivers.Add(&(fromB ? k.b : k.a)->gameObject());
        const Collision& c = Seen(p, fromB, phase);
        auto call = [&](Component& comp) {
            if (phase == kEnter)
                comp.OnCollisionEnter(c);
            else if (phase == kStay)
                comp.OnCollisionStay(c);
            else
                comp.OnCollisionExit(c);
        };
        for (Object* o : receivers) CallOn(o, kCollisionNames[phase], call);
        for (Object* o : receivers.extra()) CallOn(o, kCollisionNames[phase], call);
    }
}

}  // namespace physics_detail
