/*
 * Forwards stepping, queries, pair rules and component registration to the one simulation that the
 * world owns, which keeps the simulation's type out of the public header. It adds no checks of its
 * own: ray, radius and layer mask go through as given, so callers validate them first, as Physics
 * does. Components register when enabled and must be removed before they go away.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/Simulation.h"

PhysicsWorld::PhysicsWorld(Scene& scene) : sim_(std::make_unique<physics_detail::Simulation>(scene)) {}

// Defined here because unique_ptr needs the complete Simulation type to delete it, and the header
// only declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { sim_->Step(dt); }

const PhysicsWorld::StepTimes& PhysicsWorld::times() const { return sim_->times(); }

void PhysicsWorld::ResetTimes() { sim_->ResetTimes(); }

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit) {
    return sim_->Raycast(ray, maxDistance, layerMask, hitTriggers, nullptr, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    return sim_->RaycastAll(ray, maxDistance, layerMask, hitTriggers);
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, bool hitTriggers,
                              RaycastHit* hit) {
    return sim_->SphereCast(ray, radius, maxDistance, layerMask, hitTriggers, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                                   bool firstOnly) {
    return sim_->OverlapSphere(center, radius, layerMask, hitTriggers, firstOnly);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) { sim_->IgnoreCollision(a, b, ignore); }

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return sim_->GetIgnoreCollision(a, b);
}

void PhysicsWorld::Add(Rigidbody& body) { sim_->Add(body); }
void PhysicsWorld::Remove(Rigidbody& body) { sim_->Remove(body); }
void PhysicsWorld::Add(Collider& collider) { sim_->Add(collider); }
void PhysicsWorld::Remove(Collider& collider) { sim_->Remove(collider); }
// Takes the Component base, so that one call serves both colliders and bodies.
void PhysicsWorld::Forget(const Component& component) { sim_->Forget(component); }
void PhysicsWorld::Add(Joint& joint) { sim_->Add(joint); }
void PhysicsWorld::Remove(Joint& joint) { sim_->Remove(joint); }
