#pragma once
// The Bullet world of one scene and everything that keeps it in step with the components:
// registration, the push of code-made changes before each step, the step, the write-back of
// poses and velocities after it, joint breaks, the calls of ContactEvents and the queries.
// Internal to physics/.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/CollisionRules.h"
#include "engine/physics/detail/ContactEvents.h"

class Scene;
class Collider;
class Joint;
class Rigidbody;
class Transform;
class btCompoundShape;

namespace physics_detail {

class BulletWorld;
struct QueryFilter;
struct WheelGround;

class Simulation {
public:
    explicit Simulation(Scene& scene);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // ---- stepping -----------------------------------------------------------------------
    void Step(float dt);
    const PhysicsWorld::StepTimes& times() const { return times_; }
    void ResetTimes() { times_ = {}; }

    // ---- registration -------------------------------------------------------------------
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Add(Collider& c);
    void Remove(Collider& c);
    /// The component is being destroyed: exits still owed for it are made now.
    void Forget(const Component& c);
    void Add(Joint& j);
    void Remove(Joint& j);

    // ---- bodies -------------------------------------------------------------------------
    void SetSleeping(Rigidbody& rb, bool sleep);
    bool IsSleeping(const Rigidbody& rb) const;
    void GetBounds(const Collider& c, Vector3& min, Vector3& max);

    // ---- queries ------------------------------------------------------------------------
    /// The closest hit; `exclude` leaves out one body's colliders (a wheel's own car).
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, const Rigidbody* exclude,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers);
    bool SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                         bool firstOnly);

    // ---- collider pairs -----------------------------------------------------------------
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

private:
    // registration
    BodyLink* BodyFor(const Collider& c) const;
    void Attach(ColliderLink& l);
    void Reattach(ColliderLink& l);
    void Release(ColliderLink& l);
    void MarkDirty(ColliderLink& l);
    // building (Flush makes what registration and changes asked for)
    void Flush();
    void BuildCollider(ColliderLink& l);
    void MakeStandalone(ColliderLink& l);
    void BuildBody(BodyLink& b);
    void ApplySettings(BodyLink& b, bool force);
    void SetKinematic(BodyLink& b, bool kinematic);
    // before the step
    void ApplyRuleChanges();
    void SyncColliders();
    void SyncCollider(ColliderLink& l);
    void SyncGravity();
    void PushBody(BodyLink& b, float dt);
    void PushForces(BodyLink& b);
    void SyncJoints(float dt);
    void SyncJoint(JointLink& j, float dt);
    void DropConstraint(JointLink& j);
    void FollowTriggers();
    void SimulateWheels(float dt);
    bool GroundStillHolds(const WheelGround& g) const;
    // after the step
    void WriteBack(BodyLink& b);
    std::vector<ContactEvents::JointBreak> ReadJoints();
    // helpers
    Pose ShapePose(const ColliderLink& l) const;
    Pose BodyPose(const BodyLink& b) const;
    std::string Who(const Component& c) const;
    std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, const QueryFilter& f, bool closestOnly);

    Scene& scene_;
    CollisionRules rules_;
    std::unique_ptr<BulletWorld> bullet_;
    /// What a body holds while its only part is being rebuilt.
    std::unique_ptr<btCompoundShape> empty_;
    ContactEvents events_;
    std::vector<std::unique_ptr<BodyLink>> bodies_;
    std::vector<std::unique_ptr<ColliderLink>> colliders_;
    std::vector<std::unique_ptr<JointLink>> joints_;
    bool structureDirty_ = false;
    bool stepping_ = false;
    uint64_t layerVersion_ = 0;
    Vector3 gravity_{0};
    float dt_ = 0.02f;
    /// Counts steps; objects note the step from which they stand still (ColliderLink::movedAt).
    uint64_t step_ = 0;
    /// Bumps on what can change a ray's answer besides a body moving: colliders built or removed,
    /// a static one moved, a layer changed, a body's part moved on it.
    uint64_t worldVersion_ = 0;
    /// The world boxes of the bodies that may stand somewhere new since the last step's wheel rays.
    std::vector<std::pair<btVector3, btVector3>> movedBoxes_;
    PhysicsWorld::StepTimes times_;
};

}  // namespace physics_detail
