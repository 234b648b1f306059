#include "engine/physics/detail/Queries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PartLookup.h"

namespace physics_detail {

namespace {

// Casts longer than this are cut: Bullet's single precision loses the hit points beyond it.
constexpr float kLongestCast = 100000;

// How far a cast needs to go to leave everything in the world. Hit points are fractions of the
// cast's length in single precision, so a shorter cast gives more precise points.
float Reach(btCollisionWorld& w, const Vector3& origin, float maxDistance) {
    btVector3 lo, hi;
    w.getBroadphase()->getBroadphaseAabb(lo, hi);
    float farthest = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                          (corner & 4) ? hi.z() : lo.z());
        farthest = std::max(farthest, (p - ToBt(origin)).length());
    }
    const float reach = std::isfinite(farthest) ? farthest + 1 : kLongestCast;
    return std::min({maxDistance, reach, kLongestCast});
}

ColliderLink* PartOfHit(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    return PartOf(OwnerOf(o), info ? info->m_shapePart : -1, info ? info->m_triangleIndex : -1);
}

RaycastHit MakeHit(ColliderLink* c, const btVector3& point, const btVector3& normal, float distance,
                   const btCollisionWorld::LocalShapeInfo* info) {
    RaycastHit h;
    h.point = FromBt(point);
    h.normal = math::Normalized(FromBt(normal));
    h.distance = distance;
    h.collider = c->collider;
    h.triangleIndex = info && info->m_shapePart >= 0 ? info->m_triangleIndex : -1;
    return h;
}

// Whether anything of the object behind `proxy` can pass `f`, told before Bullet works out the
// hit: an object of one collider is decided at once, a body's parts as they are hit. A wheel's
// ray otherwise met every part zone and bolt of its own car before the filter turned them away.
bool MayPass(const btBroadphaseProxy* proxy, const QueryFilter& f) {
    const Owner o = OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (const ColliderLink* only = o.only()) return f.Accepts(only);
    return !(o.body && f.exclude && o.body->rb == f.exclude);
}

btVector3 WorldNormal(const btCollisionObject* o, const btVector3& n, bool inWorld) {
    return inWorld ? n : o->getWorldTransform().getBasis() * n;
}

class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, float length, const QueryFilter& f, bool closestOnly)
        : from_(from), to_(to), length_(length), filter_(f), closestOnly_(closestOnly) {
        // The default convex ray test stops up to a centimetre short of boxes.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayPass(proxy, filter_); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderLink* c = PartOfHit(r.m_collisionObject, r.m_localShapeInfo);
        // A ray that starts inside a solid does not see it, as long as it is convex.
        const bool startsInside = r.m_hitFraction <= 0 && !r.m_collisionObject->getCollisionShape()->isConcave();
        if (!filter_.Accepts(c) || startsInside) return m_closestHitFraction;
        const btVector3 point = from_.lerp(to_, r.m_hitFraction);
        hits.push_back(MakeHit(c, point, WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace),
                               r.m_hitFraction * length_, r.m_localShapeInfo));
        m_collisionObject = r.m_collisionObject;
        if (closestOnly_) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    std::vector<RaycastHit> hits;

private:
    btVector3 from_, to_;
    float length_;
    const QueryFilter& filter_;
    bool closestOnly_;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(float length, const QueryFilter& f) : length_(length), filter_(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayPass(proxy, filter_); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderLink* c = PartOfHit(r.m_hitCollisionObject, r.m_localShapeInfo);
        // What the sphere overlaps where it starts is not a hit.
        if (!filter_.Accepts(c) || r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit = MakeHit(c, r.m_hitPointLocal, WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace),
                      r.m_hitFraction * length_, r.m_localShapeInfo);
        found = true;
        return m_closestHitFraction;
    }
    RaycastHit hit;
    bool found = false;

private:
    float length_;
    const QueryFilter& filter_;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, const QueryFilter& f, bool firstOnly)
        : probe_(probe), filter_(f), firstOnly_(firstOnly) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !(firstOnly_ && !found.empty()) && MayPass(proxy, filter_);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int part0, int index0,
                             const btCollisionObjectWrapper* w1, int part1, int index1) override {
        const bool probeFirst = w0->getCollisionObject() == &probe_;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderLink* c = PartOf(OwnerOf(other), probeFirst ? part1 : part0, probeFirst ? index1 : index0);
        if (filter_.Accepts(c) && std::find(found.begin(), found.end(), c->collider) == found.end() &&
            !(firstOnly_ && !found.empty()))
            found.push_back(c->collider);
        return 0;
    }
    std::vector<Collider*> found;

private:
    const btCollisionObject& probe_;
    const QueryFilter& filter_;
    bool firstOnly_;
};

}  // namespace

bool QueryFilter::Accepts(const ColliderLink* c) const {
    if (!c || !(layerMask & (1 << c->layer))) return false;
    if (c->trigger && !hitTriggers) return false;
    if (exclude && c->body && c->body->rb == exclude) return false;
    return !(excludeUnder && c->collider && c->collider->transform().IsChildOf(*excludeUnder));
}

std::vector<RaycastHit> Queries::Ray(btCollisionWorld& w, const ::Ray& ray, float maxDistance, const QueryFilter& f,
                                     bool closestOnly) {
    const float length = Reach(w, ray.origin, maxDistance);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * length);
    RayCallback cb(from, to, length, f, closestOnly);
    w.rayTest(from, to, cb);
    std::vector<RaycastHit>& hits = cb.hits;
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // One hit per collider (a ray crosses several triangles of a mesh), the nearest.
    std::vector<RaycastHit> out;
    for (RaycastHit& h : hits) {
        const bool seen =
            std::any_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; });
        if (!seen) out.push_back(std::move(h));
        if (closestOnly) break;
    }
    return out;
}

bool Queries::SphereCast(btCollisionWorld& w, const ::Ray& ray, float radius, float maxDistance, const QueryFilter& f,
                         RaycastHit* hit) {
    const float length = Reach(w, ray.origin, maxDistance) + radius;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(ray.origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(ray.origin + ray.direction * length));
    SweepCallback cb(length, f);
    w.convexSweepTest(&sphere, from, to, cb);
    if (cb.found && hit) *hit = cb.hit;
    return cb.found;
}

std::vector<Collider*> Queries::OverlapSphere(btCollisionWorld& w, const Vector3& centre, float radius,
                                              const QueryFilter& f, bool firstOnly) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb(probe, f, firstOnly);
    w.contactTest(&probe, cb);
    return cb.found;
}

}  // namespace physics_detail
