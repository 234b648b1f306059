#include "engine/physics/detail/Simulation.h"

namespace physics_detail {
class BulletWorld {};

Simulation::Simulation(Scene& scene) : scene_(scene) {}
Simulation::~Simulation() = default;
void Simulation::Step(float) {}
void Simulation::Add(Rigidbody&) {}
void Simulation::Remove(Rigidbody&) {}
void Simulation::Add(Collider&) {}
void Simulation::Remove(Collider&) {}
void Simulation::Forget(Collider&) {}
void Simulation::Add(Joint&) {}
void Simulation::Remove(Joint&) {}
void Simulation::SetSleeping(Rigidbody&, bool) {}
bool Simulation::IsSleeping(const Rigidbody&) const { return false; }
void Simulation::GetBounds(const Collider&, Vector3&, Vector3&) const {}
bool Simulation::Raycast(const Ray&, float, int, bool, const Rigidbody*, RaycastHit*) { return false; }
std::vector<RaycastHit> Simulation::RaycastAll(const Ray&, float, int, bool) { return {}; }
bool Simulation::SphereCast(const Ray&, float, float, int, bool, RaycastHit*) { return false; }
std::vector<Collider*> Simulation::OverlapSphere(const Vector3&, float, int, bool, bool) { return {}; }
void Simulation::IgnoreCollision(Collider&, Collider&, bool) {}
bool Simulation::GetIgnoreCollision(const Collider&, const Collider&) const { return false; }
bool Simulation::MayTouch(const ColliderLink&, const ColliderLink&) const { return true; }
}  // namespace physics_detail
