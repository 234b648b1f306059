/*
 * Static front for scene queries and collision rules. Queries go to the active scene's world once
 * the input is checked and the trigger option is resolved to a plain bool; without a world or with
 * bad input they report no hit. Pair rules go to the world of the first collider's own scene,
 * layer rules to a shared matrix. Gravity and the trigger default are globals kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/LayerMatrix.h"

using physics_detail::LayerMatrix;

namespace {
Vector3 gGravity{0, -9.81f, 0};
bool gQueriesHitTriggers = false;

PhysicsWorld* ActiveWorld() {
    Scene* s = Scene::Active();
    // Null without an active scene and also in a scene that has no world yet; a query never makes
    // one.
    return s ? s->FindService<PhysicsWorld>() : nullptr;
}

bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error("Physics: layer {} is outside 0..31", layer);
    return false;
}

bool HitTriggers(QueryTriggerInteraction q) {
    // The global flag is read at each call, so a changed setting applies from the next query.
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && gQueriesHitTriggers);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A query needs a real start, a direction to go in and a distance that is not negative.
bool ValidCast(const Vector3& origin, const Vector3& direction, float maxDistance) {
    // Only NaN is refused as a distance, because infinity is the default and means an unbounded
    // cast.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Error("Physics: a cast with a non-finite origin, direction or distance was ignored");
        return false;
    }
    // These cases fail without a log: a distance of -1, or a direction of (0, 0, 0), whose length
    // 0 is not above 1e-12.
    return maxDistance >= 0 && glm::length(direction) > 1e-12f;
}
}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The matrix stores which layers do collide, hence the negation.
    if (ValidLayer(a) && ValidLayer(b)) LayerMatrix::Set(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // For b = 3 the tested bit is 1u << 3 = 8, and a clear bit means ignored. An invalid layer
    // gives false, the same answer as a colliding pair.
    return ValidLayer(a) && ValidLayer(b) && !(LayerMatrix::Row(a) & (1u << b));
}

int Physics::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? static_cast<int>(LayerMatrix::Row(layer)) : 0;
}

void Physics::ResetLayerCollisions() { LayerMatrix::Reset(); }

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Makes the world if the scene has none, while the getter below only looks for one and answers
    // false without it.
    PhysicsWorld::Of(a.gameObject().scene()).IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    auto* world = a.gameObject().scene().FindService<PhysicsWorld>();
    return world && world->GetIgnoreCollision(a, b);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    if (!world || !ValidCast(origin, direction, maxDistance)) return false;
    return world->Raycast(Ray(origin, direction), maxDistance, layerMask, HitTriggers(triggers), &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    if (!world || !ValidCast(origin, direction, maxDistance)) return false;
    return world->Raycast(Ray(origin, direction), maxDistance, layerMask, HitTriggers(triggers), nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    if (!world || !ValidCast(origin, direction, maxDistance)) return {};
    return world->RaycastAll(Ray(origin, direction), maxDistance, layerMask, HitTriggers(triggers));
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!world || !ValidCast(origin, direction, maxDistance) || !(radius > 0)) return false;
    return world->SphereCast(Ray(origin, direction), radius, maxDistance, layerMask, HitTriggers(triggers), &hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    // The dummy direction and zero distance always pass, so only the position is really tested.
    // Radius 0 is allowed here, unlike in SphereCast.
    if (!world || !ValidCast(position, Vector3(1), 0) || !(radius >= 0)) return {};
    return world->OverlapSphere(position, radius, layerMask, HitTriggers(triggers));
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    if (!world || !ValidCast(position, Vector3(1), 0) || !(radius >= 0)) return false;
    // The last argument asks for the first collider only, as one is enough to answer.
    return !world->OverlapSphere(position, radius, layerMask, HitTriggers(triggers), true).empty();
}

Vector3 Physics::gravity() { return gGravity; }

void Physics::setGravity(const Vector3& g) {
    if (Finite(g))
        gGravity = g;
    else
        Log::Error("Physics: a non-finite gravity was ignored");
}

bool Physics::queriesHitTriggers() { return gQueriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool on) { gQueriesHitTriggers = on; }
