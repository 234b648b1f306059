#include "engine/physics/detail/ContactEvents.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PartLookup.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace physics_detail {

namespace {

enum Phase { kEnter, kStay, kExit };

// Surfaces closer than this count as touching (Bullet keeps contacts a little before they touch).
constexpr float kContactOffset = 0.01f;

// Calls `call` on every running component of the distinct objects given, in order. A component
// that throws is logged and the others still get their call.
void CallOn(std::initializer_list<Object*> objects, const char* what,
            const std::function<void(Component&)>& call) {
    std::vector<Object*> seen;
    std::vector<Component*> targets;
    for (Object* o : objects) {
        if (!o || std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
        seen.push_back(o);
        targets.clear();
        for (auto& c : o->components()) targets.push_back(c.get());
        for (Component* c : targets) {
            if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
            try {
                call(*c);
            } catch (const std::exception& e) {
                Log::Error("{}.{} on \"{}\": {}", c->TypeName(), what, o->name, e.what());
            }
        }
    }
}

Object* BodyObject(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? &rb->gameObject() : nullptr;
}

bool Running(const Component* c) { return c && c->isActiveAndEnabled(); }

}  // namespace

size_t ContactEvents::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
}

ContactEvents::Key ContactEvents::KeyOf(const TriggerPair& p) { return {p.a.get(), p.b.get()}; }
ContactEvents::Key ContactEvents::KeyOf(const CollisionPair& p) { return {p.a.key, p.b.key}; }

// ---- collecting -----------------------------------------------------------------------------

void ContactEvents::Collect(btDispatcher& dispatcher) {
    triggerNow_.Clear();
    collisionNow_.Clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const Owner o0 = OwnerOf(m->getBody0()), o1 = OwnerOf(m->getBody1());
        if (!o0.valid() || !o1.valid()) continue;
        const bool trigger = (o0.collider && o0.collider->trigger) || (o1.collider && o1.collider->trigger);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (trigger) {
                if (p.getDistance() > 0) continue;
                ColliderLink* a = PartOf(o0, p.m_partId0, p.m_index0);
                ColliderLink* b = PartOf(o1, p.m_partId1, p.m_index1);
                if (a && b) AddTrigger(a, b);
            } else if (p.getDistance() <= kContactOffset) {
                AddContact(m->getBody0(), m->getBody1(), p);
            }
        }
    }
}

void ContactEvents::AddTrigger(ColliderLink* a, ColliderLink* b) {
    if (b->collider < a->collider) std::swap(a, b);
    const Key key{a->collider, b->collider};
    if (triggerNow_.index.count(key)) return;
    triggerNow_.index.emplace(key, triggerNow_.pairs.size());
    triggerNow_.pairs.push_back({a->collider, b->collider});
}

ContactEvents::Side ContactEvents::MakeSide(const Owner& o, Collider* collider) {
    Side s;
    if (o.body) {
        s.key = o.body->rb;
        s.body = o.body->rb;
        s.object = &o.body->rb->gameObject();
        const btRigidBody& b = *o.body->body;
        s.velocity = o.body->kinematic ? FromBt(b.getLinearVelocity()) : o.body->stepVelocity;
    } else {
        s.key = o.collider->collider;
        s.object = &o.collider->collider->gameObject();
    }
    s.collider = collider;
    return s;
}

void ContactEvents::AddContact(const btCollisionObject* o0, const btCollisionObject* o1, const btManifoldPoint& p) {
    const Owner w0 = OwnerOf(o0), w1 = OwnerOf(o1);
    ColliderLink* c0 = PartOf(w0, p.m_partId0, p.m_index0);
    ColliderLink* c1 = PartOf(w1, p.m_partId1, p.m_index1);
    if (!c0 || !c1) return;
    Contact c{FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), FromBt(p.m_normalWorldOnB),
              p.getDistance(), p.getAppliedImpulse(), c0->collider, c1->collider};
    Side s0 = MakeSide(w0, c0->collider), s1 = MakeSide(w1, c1->collider);
    Key key{s0.key, s1.key};
    auto it = collisionNow_.index.find(key);
    if (it == collisionNow_.index.end()) {
        // The same two objects may come in the other order from another manifold: keep one pair.
        it = collisionNow_.index.find({s1.key, s0.key});
        if (it != collisionNow_.index.end()) {
            std::swap(c.a, c.b);
            c.normalOnB = -c.normalOnB;
        }
    }
    if (it == collisionNow_.index.end()) {
        it = collisionNow_.index.emplace(key, collisionNow_.pairs.size()).first;
        collisionNow_.pairs.push_back({std::move(s0), std::move(s1), {}});
    }
    collisionNow_.pairs[it->second].contacts.push_back(c);
}

// ---- leaving --------------------------------------------------------------------------------

void ContactEvents::Drop(const Component* c) {
    for (auto& p : triggerState_.pairs) {
        if (p.alive && (p.a.get() == c || p.b.get() == c)) {
            p.alive = false;
            pendingTriggerExits_.push_back(p);
        }
    }
    for (auto& p : collisionState_.pairs) {
        if (p.alive && (p.a.key == c || p.b.key == c)) {
            p.alive = false;
            pendingCollisionExits_.push_back({p.a, p.b, {}});
        }
    }
}

void ContactEvents::DeliverPendingFor(const Component* c) { DeliverPending(c); }

void ContactEvents::DeliverPending(const Component* only) {
    auto involves = [only](const void* a, const void* b) { return !only || a == only || b == only; };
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

void ContactEvents::Dispatch(std::vector<JointBreak> breaks) {
    for (const JointBreak& b : breaks)
        if (Object* o = b.object.get())
            CallOn({o}, "OnJointBreak", [&](Component& c) { c.OnJointBreak(b.force); });
    DeliverPending(nullptr);
    DispatchTriggers();
    DispatchCollisions();
}

void ContactEvents::DispatchTriggers() {
    Table<TriggerPair> before = std::move(triggerState_);
    std::vector<TriggerPair> now = triggerNow_.pairs;
    triggerState_ = std::move(triggerNow_);
    triggerNow_.Clear();
    for (size_t i = 0; i < now.size(); ++i) {
        const TriggerPair& p = now[i];
        if (!triggerState_.pairs[i].alive || !Running(p.a.get()) || !Running(p.b.get())) continue;
        auto was = before.index.find(KeyOf(p));
        const bool stays = was != before.index.end() && before.pairs[was->second].alive;
        TriggerCall(p, stays ? kStay : kEnter);
    }
    for (const TriggerPair& p : before.pairs)
        if (p.alive && p.a && p.b && !triggerState_.index.count(KeyOf(p))) TriggerCall(p, kExit);
}

void ContactEvents::DispatchCollisions() {
    Table<CollisionPair> before = std::move(collisionState_);
    std::vector<CollisionPair> now = std::move(collisionNow_.pairs);
    collisionState_.index = std::move(collisionNow_.index);
    collisionState_.pairs.clear();
    for (const auto& p : now) collisionState_.pairs.push_back({p.a, p.b, {}});
    collisionNow_.Clear();
    for (size_t i = 0; i < now.size(); ++i) {
        const CollisionPair& p = now[i];
        if (!collisionState_.pairs[i].alive || !Running(p.a.key) || !Running(p.b.key)) continue;
        auto was = before.index.find(KeyOf(p));
        const bool stays = was != before.index.end() && before.pairs[was->second].alive;
        CollisionCall(p, stays ? kStay : kEnter);
    }
    for (const CollisionPair& p : before.pairs)
        if (p.alive && p.a.object && p.b.object && !collisionState_.index.count(KeyOf(p))) CollisionCall(p, kExit);
}

void ContactEvents::TriggerCall(const TriggerPair& p, int phase) {
    static const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    Collider& a = *p.a;
    Collider& b = *p.b;
    auto call = [phase](Component& c, Collider& other) {
        if (phase == kEnter) c.OnTriggerEnter(other);
        else if (phase == kStay) c.OnTriggerStay(other);
        else c.OnTriggerExit(other);
    };
    CallOn({&a.gameObject(), BodyObject(a)}, kNames[phase], [&](Component& c) { call(c, b); });
    if (p.a && p.b) CallOn({&b.gameObject(), BodyObject(b)}, kNames[phase], [&](Component& c) { call(c, a); });
}

void ContactEvents::CollisionCall(const CollisionPair& p, int phase) {
    static const char* kNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    // Seen from side A (flip = false) or side B (flip = true).
    auto build = [&](bool flip) {
        const Side& self = flip ? p.b : p.a;
        const Side& other = flip ? p.a : p.b;
        Collision c;
        const float sign = flip ? -1.0f : 1.0f;
        for (const Contact& k : p.contacts) {
            c.contacts.push_back({k.point, k.normalOnB * sign, k.separation, flip ? k.b : k.a, flip ? k.a : k.b});
            c.impulse += k.normalOnB * (k.impulse * sign);
        }
        const Rigidbody* selfBody = self.body.get();
        const Rigidbody* otherBody = other.body.get();
        const Vector3 vSelf = phase == kExit ? (selfBody ? selfBody->velocity : Vector3(0)) : self.velocity;
        const Vector3 vOther = phase == kExit ? (otherBody ? otherBody->velocity : Vector3(0)) : other.velocity;
        c.relativeVelocity = vOther - vSelf;
        c.collider = c.contacts.empty() ? other.collider.get() : c.contacts.front().otherCollider;
        c.rigidbody = other.body.get();
        c.gameObject = other.object.get();
        return c;
    };
    auto receivers = [&](bool flip, std::vector<Object*>& out) {
        const Side& self = flip ? p.b : p.a;
        out.push_back(self.object.get());
        if (Collider* c = self.collider.get()) out.push_back(&c->gameObject());
        for (const Contact& k : p.contacts) out.push_back(&(flip ? k.b : k.a)->gameObject());
    };
    auto deliver = [&](const Collision& c, Object* o) {
        CallOn({o}, kNames[phase], [&](Component& comp) {
            if (phase == kEnter) comp.OnCollisionEnter(c);
            else if (phase == kStay) comp.OnCollisionStay(c);
            else comp.OnCollisionExit(c);
        });
    };
    for (bool flip : {false, true}) {
        const Collision c = build(flip);
        std::vector<Object*> objects;
        receivers(flip, objects);
        std::vector<Object*> unique;
        for (Object* o : objects)
            if (o && std::find(unique.begin(), unique.end(), o) == unique.end()) unique.push_back(o);
        for (Object* o : unique) deliver(c, o);
    }
}

}  // namespace physics_detail
