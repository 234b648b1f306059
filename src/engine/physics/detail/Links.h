#pragma once
// What the simulation keeps per registered component: the Bullet objects made for it and the
// values they were made from, so that each step can tell what code changed. Internal to physics/.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ShapeDesc.h"

class Collider;
class Joint;
class Rigidbody;

namespace physics_detail {

class CollisionRules;
struct BodyLink;

/// Triangle or height arrays that a Bullet shape points into.
struct ShapeStore {
    virtual ~ShapeStore() = default;
};

/// Volume, centroid (shape frame) and inertia per kilogram (shape axes) of a solid shape.
struct MassShare {
    float volume = 0;
    Vector3 centroid{0};
    Vector3 inertiaPerKg{0};
};

enum class Role {
    Solid,       ///< a part of its body's shape
    Standalone,  ///< its own collision object: a static collider or any trigger
    Wheel,       ///< no shape: a ray-cast wheel of its body
    Unusable     ///< a bad description; nothing in the world until it changes
};

/// A wheel's last ground ray and what it met: a parked car asks the same again every step, and
/// the answer stands while nothing near the ray changes (see Simulation::SimulateWheels).
struct WheelGround {
    bool cast = false;
    Ray ray;
    float reach = 0;
    int layerMask = 0;
    /// Simulation::worldVersion_ when cast.
    uint64_t worldVersion = 0;
    bool grounded = false;
    RaycastHit hit;
};

struct ColliderLink {
    Collider* collider = nullptr;
    CollisionRules* rules = nullptr;
    BodyLink* body = nullptr;
    Role role = Role::Unusable;
    bool dirty = true;
    // What the current shape was made from.
    ShapeDesc desc;
    Vector3 scale{1};
    int layer = 0;
    bool trigger = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<ShapeStore> store;
    MassShare mass;
    /// Terrain: offset of Bullet's centred height field from the object's position.
    Vector3 worldOffset{0};
    bool worldAligned = false;
    std::unique_ptr<btCollisionObject> object;
    /// Pose of the shape in its body's object frame (Solid and attached triggers).
    Pose local;
    /// Collider transform version minus body transform version when `local` was taken:
    /// it only drifts when something between the two moved.
    int64_t versionOffset = 0;
    /// Static colliders: the transform version last copied into the world.
    uint64_t seenVersion = 0;
    /// The transform version whose scale was last compared (scale changes bump the version).
    uint64_t scaleVersion = 0;
    /// Triggers on bodies: the transform version their collision object was last placed at.
    uint64_t followedVersion = UINT64_MAX;
    /// The step from which the collision object stands where it is (see BulletWorld::Step).
    uint64_t movedAt = 0;
    WheelGround ground;
    size_t index = 0;
};

struct BodyLink {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    /// The body's shape when it has several solid parts or one that sits off its centre of mass.
    std::unique_ptr<btCompoundShape> compound;
    /// The one solid part that is the body's shape itself (Bullet is much faster without a compound).
    ColliderLink* single = nullptr;
    std::vector<ColliderLink*> colliders;
    bool dirty = true;
    bool inWorld = false;
    // Settings as last applied.
    float mass = 0, drag = -1, angularDrag = -1;
    bool useGravity = true, kinematic = false, detect = true;
    int constraints = -1;
    Vector3 gravity{0};
    Vector3 com{0};
    bool customCom = false;
    Vector3 inertiaPerKg{1};
    /// Layers of the solid colliders, as bits.
    uint32_t layers = 0;
    int wheels = 0;
    // What the last write-back left, so changes made by code can be told apart.
    uint64_t writtenVersion = UINT64_MAX;
    Vector3 writtenVelocity{0}, writtenAngular{0};
    /// Velocity when the step began (collision relative velocities).
    Vector3 stepVelocity{0};
    bool moved = false;
    Pose moveTarget;
    /// Bumps when the body's frame (centre of mass) changes; joints rebuild on it.
    uint64_t frameVersion = 1;
    bool sleepRequest = false, wakeRequest = false;
    bool badMassLogged = false;
    /// The step from which the body stands where it is (see BulletWorld::Step).
    uint64_t movedAt = 0;
    size_t index = 0;
};

struct JointLink {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    BodyLink* a = nullptr;
    BodyLink* b = nullptr;
    uint64_t aFrame = 0, bFrame = 0;
    /// The structural fields the constraint was built from.
    std::vector<float> built;
    Rigidbody* builtConnected = nullptr;
    bool wasConnected = false;
    bool broken = false;
    bool errorLogged = false;
    size_t index = 0;
};

/// Identification stored in every collision object's user pointer and index.
enum class OwnerKind { None = 0, Body = 1, Collider = 2 };

struct Owner {
    BodyLink* body = nullptr;          ///< set for a body's own object
    ColliderLink* collider = nullptr;  ///< set for a standalone collider
    /// The body this object moves with (its own, or the one a trigger is attached to).
    BodyLink* movesWith() const { return body ? body : collider ? collider->body : nullptr; }
    bool valid() const { return body || collider; }
    /// The collider that stands for the whole object, when there is just one.
    ColliderLink* only() const { return collider ? collider : body ? body->single : nullptr; }
};

inline Owner OwnerOf(const btCollisionObject* o) {
    switch (static_cast<OwnerKind>(o->getUserIndex())) {
        case OwnerKind::Body:
            return {static_cast<BodyLink*>(o->getUserPointer()), nullptr};
        case OwnerKind::Collider:
            return {nullptr, static_cast<ColliderLink*>(o->getUserPointer())};
        default:
            return {};
    }
}

/// The collider a shape was made for (nullptr for compound shapes and temporary triangles).
inline ColliderLink* LinkOfShape(const btCollisionShape* s) {
    return s ? static_cast<ColliderLink*>(s->getUserPointer()) : nullptr;
}

}  // namespace physics_detail
