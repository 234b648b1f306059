/*
 * Mirrors the scene's rigidbodies, colliders and joints into a Bullet world and carries the
 * results back. Each registered component gets a link, owned here, that stores its Bullet objects
 * and the values last pushed, so later changes are found by comparison. Structural changes only
 * mark links dirty; Flush rebuilds them, colliders before bodies, because a body is assembled from
 * its colliders' finished shapes. Step syncs and pushes component state, simulates, writes poses
 * and velocities back, then dispatches events. Moves made by code are told apart from moves
 * written here by transform version counters, so a pose written to a body's transform must also
 * record the new version.
 */
#include "engine/physics/detail/Simulation.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/JointFactory.h"
#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/Queries.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace physics_detail {

namespace {

// A body slower than these (m/s, rad/s) for Bullet's deactivation time (2 s) falls asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
const Quaternion kIdentity{1, 0, 0, 0};

// Constant-time removal: the last element takes the freed slot, so the vector's order is not kept
// and the moved element needs its new index. With four elements and item at index 1, the one from
// slot 3 moves to slot 1. The item itself is destroyed, so the caller's pointer is dead
// afterwards.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& v, T* item) {
    const size_t i = item->index;
    std::swap(v[i], v.back());
    v[i]->index = i;
    v.pop_back();
}

// Drag per second as Bullet's damping: both take the same share of the velocity per step.
float Damping(float drag, float dt) {
    // The negated comparisons also turn a NaN drag or time step into no damping.
    if (!(drag > 0) || !(dt > 0)) return 0;
    // Bullet keeps (1 - damping)^dt of the velocity in a step, and this solves that for a share of
    // 1 / (1 + drag * dt). Drag 1 at dt 0.02 gives 1 - 1.02^-50, about 0.63, and 0.37^0.02 is
    // about 0.98, which is 1 / 1.02.
    return math::Clamp01(1 - std::pow(1 + drag * dt, -1 / dt));
}

// Callers store this gap and compare it later: while both counters rise by the same amount, the
// collider is taken to sit still on its body. Versions 12 and 9 give 3, and so do 13 and 10, but
// 13 and 9 give 4 and lead to a closer look. The casts allow a negative result when b is ahead.
int64_t VersionGap(const Transform& a, const Transform& b) {
    return static_cast<int64_t>(a.version()) - static_cast<int64_t>(b.version());
}

// Bullet places a body by its centre of mass, the scene by the object's origin. Multiplying an
// object pose by this offset gives the Bullet pose; multiplying a Bullet pose by the offset of
// -com leads back.
Pose CentreOffset(const Vector3& com) { return {com, kIdentity}; }

// A set bit freezes the axis: Bullet multiplies motion along it by 0.
float Factor(int constraints, int bit) { return (constraints & bit) ? 0.0f : 1.0f; }

// Whether the body may stand somewhere else than at the last step's queries: moved by code in
// this step, or awake (a body woken during the last step moved in it without being marked).
bool MayHaveMoved(const BodyLink& b, uint64_t step) {
    // Step marks awake bodies with step_ + 1, so such a body still counts as moved in the next
    // step even if it has fallen asleep by then. Kinematic bodies have deactivation disabled and
    // would look active all the time, so only their mark counts.
    return b.movedAt >= step || (!b.kinematic && b.body->isActive());
}

}  // namespace

// empty_ is the shape a body holds between losing its single collider and being rebuilt.
// layerVersion_ starts at the current version, so the first Flush does not refilter without cause.
Simulation::Simulation(Scene& scene)
    : scene_(scene),
      bullet_(std::make_unique<BulletWorld>(rules_)),
      empty_(std::make_unique<btCompoundShape>()),
      layerVersion_(LayerMatrix::version()),
      gravity_(Physics::gravity()) {}

// Bullet's world keeps raw pointers, so constraints, collision objects and bodies are all taken
// out of it before the links that own them are freed.
Simulation::~Simulation() {
    // The components are gone by now; only the Bullet side is left to take apart.
    for (auto& j : joints_)
        if (j->constraint) bullet_->world().removeConstraint(j->constraint.get());
    // An object has a broadphase handle only while it is in a world.
    for (auto& l : colliders_)
        if (l->object && l->object->getBroadphaseHandle()) bullet_->Remove(*l->object);
    for (auto& b : bodies_)
        if (b->inWorld) bullet_->Remove(*b->body);
    // Joints go first because their constraints refer to the rigid bodies owned by bodies_.
    joints_.clear();
    colliders_.clear();
    bodies_.clear();
}

std::string Simulation::Who(const Component& c) const {
    return fmt::format("{} on \"{}\"", c.TypeName(), c.gameObject().name);
}

// ---- registration ---------------------------------------------------------------------------

BodyLink* Simulation::BodyFor(const Collider& c) const {
    // The search starts at the collider's own object and the nearest registered Rigidbody wins.
    // One without a link is passed over, which Remove(Rigidbody&) relies on to find the next body
    // up.
    for (Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->link_) return rb->link_;
    return nullptr;
}

// Only registers the component; the Bullet body is made by BuildBody during a Flush. The raw
// pointer in rb.link_ stays valid when bodies_ grows, because the vector holds unique_ptrs. Adding
// twice does nothing.
void Simulation::Add(Rigidbody& rb) {
    if (rb.link_) return;
    auto link = std::make_unique<BodyLink>();
    link->rb = &rb;
    link->index = bodies_.size();
    rb.link_ = link.get();
    bodies_.push_back(std::move(link));
    structureDirty_ = true;
    // Colliders already in the world below this body now move with it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
        if (c->link_) Reattach(*c->link_);
}

void Simulation::Remove(Rigidbody& rb) {
    BodyLink* b = rb.link_;
    if (!b) return;
    events_.Drop(&rb);
    // Constraints refer to the Bullet body, so they must go before it does. The joint links stay
    // registered, and SyncJoint decides in the next step what becomes of them.
    for (auto& j : joints_)
        if (j->a == b || j->b == b) DropConstraint(*j);
    if (b->inWorld) bullet_->Remove(*b->body);
    // Must be cleared before the colliders are attached again, or BodyFor would find this same
    // body.
    rb.link_ = nullptr;
    // Its colliders go to a body further up, or become static.
    const std::vector<ColliderLink*> owned = b->colliders;
    for (ColliderLink* l : owned) {
        Release(*l);
        Attach(*l);
    }
    // Frees b, so nothing may use it after this.
    SwapRemove(bodies_, b);
}

// Picks the body and marks the link dirty through Attach; the shape itself is not made until the
// next Flush.
void Simulation::Add(Collider& c) {
    if (c.link_) return;
    auto link = std::make_unique<ColliderLink>();
    link->collider = &c;
    link->rules = &rules_;
    link->index = colliders_.size();
    c.link_ = link.get();
    Attach(*link);
    colliders_.push_back(std::move(link));
}

void Simulation::Remove(Collider& c) {
    ColliderLink* l = c.link_;
    if (!l) return;
    events_.Drop(&c);
    rules_.Forget(&c);
    // Takes the shape out of Bullet and out of the body while the link still exists; SwapRemove
    // then frees both link and shape.
    Release(*l);
    c.attached_ = nullptr;
    c.link_ = nullptr;
    SwapRemove(colliders_, l);
}

// Leaves links and ignore rules alone: it only has events_ deliver what is still pending for this
// component.
void Simulation::Forget(const Component& c) { events_.DeliverPendingFor(&c); }

// No constraint is made here, since the bodies may not be in the world yet. SyncJoint builds it in
// the first step in which they are.
void Simulation::Add(Joint& j) {
    if (j.link_) return;
    auto link = std::make_unique<JointLink>();
    link->joint = &j;
    link->index = joints_.size();
    j.link_ = link.get();
    joints_.push_back(std::move(link));
}

void Simulation::Remove(Joint& j) {
    JointLink* l = j.link_;
    if (!l) return;
    // Has to come before the link is freed: Bullet holds raw pointers to the constraint and to the
    // feedback struct inside the link.
    DropConstraint(*l);
    j.link_ = nullptr;
    SwapRemove(joints_, l);
}

// Expects a link that is in no body's list, either new or just released; otherwise it would be
// listed twice. Both the collider and its body are marked for the next Flush.
void Simulation::Attach(ColliderLink& l) {
    l.body = BodyFor(*l.collider);
    if (l.body) {
        l.body->colliders.push_back(&l);
        l.body->dirty = true;
    }
    l.collider->attached_ = l.body ? l.body->rb : nullptr;
    l.dirty = true;
    structureDirty_ = true;
}

void Simulation::Reattach(ColliderLink& l) {
    // Leaves the collider alone when its nearest body is unchanged. A Rigidbody added above one
    // that already owns the collider therefore causes no rebuild of that collider.
    if (BodyFor(*l.collider) == l.body) return;
    Release(l);
    Attach(l);
}

// Takes the collider out of Bullet and off its body, and leaves the link dirty and Unusable.
// l.shape stays allocated until BuildCollider resets it or the link is freed, so the body has to
// let go of it here.
void Simulation::Release(ColliderLink& l) {
    if (l.object) {
        if (l.object->getBroadphaseHandle()) bullet_->Remove(*l.object);
        l.object.reset();
    }
    if (BodyLink* b = l.body) {
        // The body must never point at a shape that is about to go.
        if (l.role == Role::Solid && l.shape && b->compound) b->compound->removeChildShape(l.shape.get());
        // A single part is itself the body's shape, so the body leaves the world and holds empty_
        // until BuildBody gives it a new shape. A compound only loses one child and can stay in
        // the world.
        if (b->single == &l) {
            if (b->inWorld) bullet_->Remove(*b->body);
            b->inWorld = false;
            b->body->setCollisionShape(empty_.get());
            b->single = nullptr;
        }
        std::erase(b->colliders, &l);
        b->dirty = true;
        l.body = nullptr;
    }
    l.role = Role::Unusable;
    l.dirty = true;
    structureDirty_ = true;
}

// More than setting a flag: Attach asks BodyFor again, so this also moves a reparented collider to
// its new body. It does not change colliders_, so it may be called while looping over that vector.
void Simulation::MarkDirty(ColliderLink& l) {
    Release(l);
    Attach(l);
}

// ---- building -------------------------------------------------------------------------------

void Simulation::Flush() {
    // Comes before the early return because a layer rule change does not set structureDirty_.
    ApplyRuleChanges();
    if (!structureDirty_) return;
    structureDirty_ = false;
    // Makes the cached wheel ground hits outdated, since GroundStillHolds compares this number.
    ++worldVersion_;
    // BuildCollider marks the owning body dirty, so the body loop below picks it up in the same
    // Flush.
    for (auto& l : colliders_)
        if (l->dirty) BuildCollider(*l);
    for (auto& b : bodies_)
        if (b->dirty) BuildBody(*b);
}

void Simulation::BuildCollider(ColliderLink& l) {
    Collider& c = *l.collider;
    // The description, scale, layer and trigger flag stored here are the snapshot that
    // SyncCollider compares with. A new input to the shape has to be part of it, or changes to
    // that input go unnoticed.
    l.desc = ShapeDesc{};
    c.DescribeShape(l.desc);
    l.scale = c.transform().lossyScale();
    l.scaleVersion = c.transform().version();
    // Keeps the layer within 0 to 31, so that the shift by it in BuildBody is defined; layer 33
    // becomes 1.
    l.layer = c.gameObject().layer & 31;
    l.trigger = c.isTrigger;
    l.shape.reset();
    l.store.reset();
    // Cleared before the build can fail, so a bad collider is not tried, and logged, again on each
    // Flush but only once it changes.
    l.dirty = false;
    l.role = Role::Unusable;
    // Wheels get no Bullet shape; SimulateWheels casts a ray for them instead. The body is marked
    // so that BuildBody counts its wheels again.
    if (l.desc.kind == ShapeKind::Wheel) {
        if (l.body)
            l.role = Role::Wheel;
        else
            Log::Error("{}: a wheel needs a Rigidbody on its object or a parent", Who(c));
        if (l.body) l.body->dirty = true;
        return;
    }
    // Only a non-trigger collider with a body becomes part of that body's shape. Triggers and
    // colliders without a body get a collision object of their own.
    const bool solidPart = l.body && !l.trigger;
    auto built = ShapeFactory::Build(l.desc, l.scale, solidPart, Who(c));
    // The role stays Unusable, so BuildBody and the sync code pass this collider over.
    if (!built) return;
    l.shape = std::move(built->shape);
    l.shape->setUserPointer(&l);
    l.store = std::move(built->store);
    l.mass = built->mass;
    l.worldOffset = built->worldOffset;
    l.worldAligned = built->worldAligned;
    if (solidPart) {
        l.role = Role::Solid;
        l.body->dirty = true;
        return;
    }
    l.role = Role::Standalone;
    MakeStandalone(l);
}

void Simulation::MakeStandalone(ColliderLink& l) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(l.shape.get());
    o->setUserPointer(&l);
    o->setUserIndex(static_cast<int>(OwnerKind::Collider));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Contacts are still found, but they push nothing.
    if (l.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body moves with it, so it is kinematic to Bullet; a collider without a body
    // is static.
    flags |= l.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    const btTransform pose = ShapePose(l).ToBt();
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    Transform& t = l.collider->transform();
    // seenVersion serves SyncCollider for colliders without a body and followedVersion serves
    // FollowTriggers. Setting both marks the pose just written as current, so neither writes it
    // again.
    l.seenVersion = l.followedVersion = t.version();
    l.movedAt = step_;
    if (l.body) l.versionOffset = VersionGap(t, l.body->rb->transform());
    bullet_->AddObject(*o);
    // Triggers on bodies look for overlaps every step; static objects only answer.
    o->forceActivationState(l.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    l.object = std::move(o);
}

// Works out centre of mass and inertia from the solid parts, picks the shape, and puts the body
// back into the world. An existing btRigidBody is reused, so constraints that refer to it do not
// dangle.
void Simulation::BuildBody(BodyLink& b) {
    Rigidbody& rb = *b.rb;
    const Pose objectPose = BodyPose(b);
    std::vector<ColliderLink*> parts;
    float volume = 0;
    Vector3 weighted(0);
    b.layers = 0;
    b.wheels = 0;
    for (ColliderLink* l : b.colliders) {
        if (l->role == Role::Wheel) ++b.wheels;
        if (l->role != Role::Solid) continue;
        // The part's pose in the object's frame, not yet relative to the centre of mass.
        l->local = objectPose.Inverse() * ShapePose(*l);
        l->versionOffset = VersionGap(l->collider->transform(), rb.transform());
        parts.push_back(l);
        b.layers |= 1u << l->layer;
        volume += l->mass.volume;
        // The part's own centroid, turned into body axes and weighted by volume, which amounts to
        // one density for the whole body.
        weighted += (l->local.position + l->local.rotation * l->mass.centroid) * l->mass.volume;
    }
    // A custom centre wins over the computed one. Parts of 1 and 3 cubic metres at x = 0 and x = 2
    // give (0 + 6) / 4 = 1.5; without any volume the centre is the object's origin.
    const Vector3 com = rb.customCenterOfMass_ ? rb.centerOfMass_ : volume > 0 ? weighted / volume : Vector3(0);
    // Inertia about the centre of mass, each part's tensor turned into body axes (its diagonal kept).
    Vector3 inertia(0);
    for (ColliderLink* l : parts) {
        const glm::mat3 r = glm::mat3_cast(l->local.rotation);
        const glm::mat3 own =
            r * glm::mat3(l->mass.inertiaPerKg.x, 0, 0, 0, l->mass.inertiaPerKg.y, 0, 0, 0, l->mass.inertiaPerKg.z) *
            glm::transpose(r);
        // Parallel axis theorem, per kilogram: a part whose centroid lies 2 m along x from the
        // centre of mass adds nothing about x and 4 about y and z.
        const Vector3 d = l->local.position + l->local.rotation * l->mass.centroid - com;
        const Vector3 shift(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
        // Each part counts by its share of the volume, so the sum is still per kilogram and
        // ApplySettings only has to multiply by the mass.
        inertia += (l->mass.volume / volume) * (Vector3(own[0][0], own[1][1], own[2][2]) + shift);
    }
    if (volume <= 0) inertia = Vector3(0.1f);  // no solid parts: about a half-metre ball
    // Bullet takes a zero inertia as an axis that cannot turn, so each axis gets at least a
    // thousandth of the largest. A thin rod with (0, 1, 1) ends up with about (0.001, 1, 1).
    b.inertiaPerKg = glm::max(inertia, Vector3(std::max({inertia.x, inertia.y, inertia.z}) * 1e-3f + 1e-6f));

    // One part right at the centre of mass is the body's shape; anything else needs a compound.
    std::unique_ptr<btCompoundShape> compound;
    ColliderLink* single = nullptr;
    // Bullet puts a body's shape at its centre of mass, so the part must sit there unrotated to be
    // used directly. A lone shape offset by 0.5 m with its centroid at its own origin qualifies,
    // as the centre of mass moves with it; a custom centre elsewhere forces a compound.
    if (parts.size() == 1 && glm::length(parts[0]->local.position - com) < 1e-6f &&
        math::Angle(parts[0]->local.rotation, kIdentity) < 1e-3f) {
        single = parts[0];
    } else {
        // A body without solid parts also comes here and gets an empty compound, so it can still
        // move and carry triggers or wheels. Children are placed relative to the centre of mass.
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (ColliderLink* l : parts)
            compound->addChildShape(Pose{l->local.position - com, l->local.rotation}.ToBt(), l->shape.get());
    }
    btCollisionShape* shape = single ? single->shape.get() : static_cast<btCollisionShape*>(compound.get());
    // Has to be worked out before b.com is overwritten. Joint frames are tied to the centre of
    // mass, and the raised frameVersion tells SyncJoint to rebuild them.
    const bool frameChanged = !b.body || com != b.com;
    if (!b.body) {
        // Mass 1 and unit inertia are placeholders; the forced ApplySettings below replaces them.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, btVector3(1, 1, 1));
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(static_cast<int>(OwnerKind::Body));
        b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
        // Keeps the world from overwriting the gravity that ApplySettings sets for this body when
        // it is added.
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    } else {
        // The broadphase entry and cached pairs belong to the old shape, so the body leaves the
        // world before the shape changes.
        if (b.inWorld) bullet_->Remove(*b.body);
        b.body->setCollisionShape(shape);
    }
    b.inWorld = false;
    // Frees the old compound, which is fine only because the body was given its new shape above.
    b.compound = std::move(compound);
    b.single = single;
    b.com = com;
    b.customCom = rb.customCenterOfMass_;
    // Lets the component report the computed centre; a custom value set by code is left untouched.
    if (!rb.customCenterOfMass_) rb.centerOfMass_ = com;
    if (frameChanged) b.frameVersion++;
    b.body->setCenterOfMassTransform((objectPose * CentreOffset(com)).ToBt());
    // Records the version just used, so PushBody does not take the rebuild for a teleport.
    b.writtenVersion = rb.transform().version();
    // Fast small bodies are swept so that they do not pass through thin walls or the terrain. The
    // swept sphere fills most of the body's thinnest half, and the sweep starts once a step moves
    // a fifth of it: a thin item (a sausage, 6 cm) dropped on the terrain otherwise ended a step
    // with its centre below the surface and was pushed out underneath it (19 to 24 of 36 drops
    // from 0.1 to 1.2 m sank; none now).
    float half = 0;
    // A body of about 1 x 0.2 x 2 m has half extents (0.5, 0.1, 1), so half is 0.1, sweeping
    // starts at 0.02 m per step and the sphere has radius 0.09. Without parts half stays 0, which
    // turns sweeping off in Bullet.
    if (!parts.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = (hi - lo) * 0.5f;
        half = extent[extent.minAxis()];
    }
    b.body->setCcdMotionThreshold(half * 0.2f);
    b.body->setCcdSweptSphereRadius(half * 0.9f);
    // Forced because the inertia or the body itself may be new. inWorld is still false here, so
    // the body is not refiltered but enters the world afterwards with its final flags.
    ApplySettings(b, true);
    bullet_->AddBody(*b.body);
    b.inWorld = true;
    b.dirty = false;
    // Sleep or wake calls made before the body was in the world are carried out now. inWorld must
    // already be true, or SetSleeping would only store the request again.
    if (b.sleepRequest || b.wakeRequest) SetSleeping(rb, b.sleepRequest);
    b.sleepRequest = b.wakeRequest = false;
}

void Simulation::ApplySettings(BodyLink& b, bool force) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    float mass = rb.mass;
    // Written as a negation so that NaN fails as well as zero and negative values; infinity is
    // caught separately. The error is logged once and can appear again only after a valid mass was
    // seen.
    if (!(mass > 0) || !std::isfinite(mass)) {
        if (!b.badMassLogged) Log::Error("{}: mass must be above zero; 1 kg is used", Who(rb));
        b.badMassLogged = true;
        mass = 1;
    } else {
        b.badMassLogged = false;
    }
    const bool kinematicChanged = rb.isKinematic != b.kinematic;
    // Goes through SetKinematic even when only the mass changed, so a new mass also wakes a
    // dynamic body.
    if (force || kinematicChanged || mass != b.mass) {
        b.mass = mass;
        // Bullet marks zero-mass bodies static; a kinematic one must stay kinematic.
        body.setMassProps(rb.isKinematic ? 0 : mass, rb.isKinematic ? btVector3(0, 0, 0) : ToBt(b.inertiaPerKg * mass));
        // setMassProps only stores the inertia in body axes; this brings the world-space tensor
        // that the solver uses up to date.
        body.updateInertiaTensor();
        rb.inertiaTensor_ = b.inertiaPerKg * mass;
        SetKinematic(b, rb.isKinematic);
    }
    if (force || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        body.setDamping(Damping(rb.drag, dt_), Damping(rb.angularDrag, dt_));
    }
    if (force || rb.useGravity != b.useGravity || gravity_ != b.gravity) {
        b.useGravity = rb.useGravity;
        b.gravity = gravity_;
        body.setGravity(ToBt(rb.useGravity ? gravity_ : Vector3(0)));
    }
    if (force || rb.constraints != b.constraints) {
        const int c = b.constraints = rb.constraints;
        // Bits 2, 4 and 8 freeze movement along x, y and z; 16, 32 and 64 freeze turning about
        // them. Constraints of 80 (16 + 64) give an angular factor of (0, 1, 0), so the body turns
        // only about y.
        body.setLinearFactor(btVector3(Factor(c, 2), Factor(c, 4), Factor(c, 8)));
        body.setAngularFactor(btVector3(Factor(c, 16), Factor(c, 32), Factor(c, 64)));
    }
    if (rb.detectCollisions != b.detect) {
        b.detect = rb.detectCollisions;
        if (b.inWorld) bullet_->Refilter(body);
        // Triggers on the body are objects of their own in Bullet, so refiltering the body does
        // not reach their pairs.
        for (ColliderLink* l : b.colliders)
            if (l->object) bullet_->Refilter(*l->object);
    }
}

// Must run after setMassProps, which sets Bullet's static flag for mass 0: both motion flags are
// cleared here and the kinematic one is put back if needed.
void Simulation::SetKinematic(BodyLink& b, bool kinematic) {
    btRigidBody& body = *b.body;
    int flags = (body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    const bool changed = b.kinematic != kinematic;
    b.kinematic = kinematic;
    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet derives a kinematic body's velocity from the distance between this transform and
        // the world transform; making them equal starts it at rest.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.forceActivationState(DISABLE_DEACTIVATION);
        // The component and the stored copy are set together, or PushBody would later take the
        // difference for a velocity set by code.
        b.rb->velocity = b.writtenVelocity = Vector3(0);
        b.rb->angularVelocity = b.writtenAngular = Vector3(0);
    } else {
        // Forced, because the plain setActivationState does not replace DISABLE_DEACTIVATION.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // Which pairs a body may have depends on whether it moves by itself.
    if (changed && b.inWorld) {
        bullet_->Refilter(body);
        for (ColliderLink* l : b.colliders)
            if (l->object) bullet_->Refilter(*l->object);
    }
}

// ---- before the step ------------------------------------------------------------------------

void Simulation::ApplyRuleChanges() {
    if (LayerMatrix::version() == layerVersion_) return;
    layerVersion_ = LayerMatrix::version();
    // Cached wheel hits may rest on layers that no longer count, so they are dropped too.
    ++worldVersion_;
    bullet_->RefilterAll();
}

void Simulation::SyncColliders() {
    for (auto& b : bodies_) {
        const Rigidbody& rb = *b->rb;
        // Without a custom centre rb.centerOfMass_ only mirrors the computed value, so it is
        // compared only when custom. Toggling the flag alone also causes a rebuild.
        if (rb.customCenterOfMass_ != b->customCom || (rb.customCenterOfMass_ && rb.centerOfMass_ != b->com)) {
            b->dirty = true;
            structureDirty_ = true;
        }
    }
    // Syncing may re-attach colliders, which reorders nothing here but may grow the dirty set.
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
}

// Finds changes by comparing with the snapshot from BuildCollider and does the least each one
// needs: a full rebuild for shape, scale or trigger flag, a refilter for the layer, a new pose for
// a move. Dirty links are skipped because Flush rebuilds them anyway.
void Simulation::SyncCollider(ColliderLink& l) {
    if (l.dirty) return;
    Collider& c = *l.collider;
    ShapeDesc d;
    c.DescribeShape(d);
    Transform& t = c.transform();
    // The version test comes first so that the world scale is worked out only after the transform
    // changed. A move without a new scale does not rebuild the shape.
    const bool rescaled = t.version() != l.scaleVersion && t.lossyScale() != l.scale;
    l.scaleVersion = t.version();
    if (d != l.desc || rescaled || c.isTrigger != l.trigger) {
        MarkDirty(l);
        return;
    }
    const int layer = c.gameObject().layer & 31;
    // A new layer needs no new shape. A separate object is refiltered at once, while a body is
    // rebuilt so that its combined layer mask is right.
    if (layer != l.layer) {
        l.layer = layer;
        ++worldVersion_;
        if (l.object) bullet_->Refilter(*l.object);
        if (l.body) l.body->dirty = structureDirty_ = true;
    }
    // Past this point a collider without a body is sure to have l.object, which the branch below
    // uses unchecked.
    if (l.role == Role::Unusable) return;
    if (!l.body) {
        // A static collider moved by code (a door), or put under a body.
        if (t.version() == l.seenVersion) return;
        l.seenVersion = t.version();
        if (BodyFor(c)) return MarkDirty(l);
        const btTransform pose = ShapePose(l).ToBt();
        l.object->setWorldTransform(pose);
        l.object->setInterpolationWorldTransform(pose);
        // Setting the transform does not move the broadphase box; without this, contacts and rays
        // would still look for the object at its old place.
        bullet_->world().updateSingleAabb(l.object.get());
        l.movedAt = step_;
        ++worldVersion_;
        return;
    }
    // Something between the collider and its body moved: the part moved on the body, or left it.
    const int64_t gap = VersionGap(t, l.body->rb->transform());
    if (gap == l.versionOffset) return;
    l.versionOffset = gap;
    if (BodyFor(c) != l.body) return MarkDirty(l);
    // Triggers on a body are moved by FollowTriggers and wheels read their live transform, so only
    // solid parts store a pose on the body.
    if (l.role != Role::Solid) return;
    if (!l.body->compound) {
        // The body's only part moved off its centre: the body needs a compound now.
        l.body->dirty = structureDirty_ = true;
        return;
    }
    // The child is moved within the compound, relative to the centre of mass from the last build.
    // Centre and inertia are not worked out again here; BuildBody does that.
    l.local = BodyPose(*l.body).Inverse() * ShapePose(l);
    ++worldVersion_;
    btCompoundShape& compound = *l.body->compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i) == l.shape.get())
            compound.updateChildTransform(i, Pose{l.local.position - l.body->com, l.local.rotation}.ToBt(), true);
}

void Simulation::PushBody(BodyLink& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Comes first so that a body switched between kinematic and dynamic is already in its new mode
    // when poses and velocities are pushed.
    ApplySettings(b, false);
    Transform& t = rb.transform();
    if (t.version() != b.writtenVersion) {
        // Code moved the transform: a teleport (kinematic bodies too, so nothing gets flung).
        const Pose p = BodyPose(b);
        if (Finite(p.position) && Finite(p.rotation)) {
            body.setCenterOfMassTransform((p * CentreOffset(b.com)).ToBt());
            if (!b.kinematic) body.activate(true);
            bullet_->world().updateSingleAabb(&body);
            b.movedAt = step_;
        } else {
            Log::Error("{}: the transform holds a non-finite pose; the body stays where it was", Who(rb));
        }
        // Recorded even when the pose was refused, so that the error is logged once per change and
        // not in each step.
        b.writtenVersion = t.version();
    }
    if (rb.hasMoveTarget_ || rb.hasRotateTarget_) {
        // The object's pose as Bullet has it, including a teleport applied just above. It fills in
        // whichever half of the target code did not set, so moving only the position keeps the
        // rotation.
        const Pose now = Pose::FromBt(body.getWorldTransform()) * CentreOffset(-b.com);
        const Pose target{rb.hasMoveTarget_ ? rb.movePosition_ : now.position,
                          rb.hasRotateTarget_ ? rb.moveRotation_ : now.rotation};
        const btTransform bt = (target * CentreOffset(b.com)).ToBt();
        if (b.kinematic) {
            // Only the end pose is set: Bullet derives the velocity that sweeps the body there.
            body.setWorldTransform(bt);
            b.moved = true;
            // Kept so that WriteBack puts the exact requested pose into the transform.
            b.moveTarget = target;
        } else {
            body.setCenterOfMassTransform(bt);
            body.activate(true);
        }
        bullet_->world().updateSingleAabb(&body);
        b.movedAt = step_;
        // A target is good for one step; code has to set it again to keep the body moving.
        rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
    }
    // A velocity set on a kinematic body is not pushed, and WriteBack replaces it after the step.
    if (b.kinematic) return;
    // writtenVelocity is what was last stored in the component, so a difference means that code
    // set a velocity. Pushing only then leaves Bullet's own value alone and lets a resting body
    // sleep.
    if (rb.velocity != b.writtenVelocity) {
        if (Finite(rb.velocity)) {
            body.setLinearVelocity(ToBt(rb.velocity));
            body.activate(true);
        } else {
            Log::Error("{}: a non-finite velocity was ignored", Who(rb));
            // Puts the last good value back, so the same bad value is not reported again in the
            // next step.
            rb.velocity = b.writtenVelocity;
        }
    }
    if (rb.angularVelocity != b.writtenAngular) {
        if (Finite(rb.angularVelocity)) {
            body.setAngularVelocity(ToBt(rb.angularVelocity));
            body.activate(true);
        } else {
            Log::Error("{}: a non-finite angular velocity was ignored", Who(rb));
            rb.angularVelocity = b.writtenAngular;
        }
    }
    (void)dt;
}

void Simulation::PushForces(BodyLink& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const Vector3 zero(0);
    const bool any = rb.force_ != zero || rb.torque_ != zero || rb.impulse_ != zero || rb.angularImpulse_ != zero;
    if (any && !b.kinematic) {
        // Wakes a sleeping body, but does not keep an awake one from falling asleep: a car on
        // its springs is pushed every step and still comes to rest.
        if (!body.isActive()) body.activate(true);
        // Forces act over the coming step, whereas the impulses below change the velocity at once.
        body.applyCentralForce(ToBt(rb.force_));
        body.applyTorque(ToBt(rb.torque_));
        body.applyCentralImpulse(ToBt(rb.impulse_));
        body.applyTorqueImpulse(ToBt(rb.angularImpulse_));
    }
    // Cleared for kinematic bodies as well, or pushes would pile up and go off together once the
    // body turns dynamic.
    rb.force_ = rb.torque_ = rb.impulse_ = rb.angularImpulse_ = zero;
    // The velocity the body enters the step with: impulses are already in it, gravity and forces
    // are not.
    b.stepVelocity = FromBt(body.getLinearVelocity());
}

void Simulation::SyncJoints(float dt) {
    for (auto& j : joints_) SyncJoint(*j, dt);
}

// Keeps the constraint only while both ends are usable, and rebuilds it when a body, a centre of
// mass or a value in the signature has changed. A broken joint is never built again.
void Simulation::SyncJoint(JointLink& j, float dt) {
    if (j.broken) return;
    Joint& joint = *j.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    BodyLink* a = own ? own->link_ : nullptr;
    if (!own && !j.errorLogged) Log::Error("{}: a joint needs a Rigidbody on its object", Who(joint));
    // Reset once a Rigidbody is there, so that losing it later is logged again.
    j.errorLogged = !own;
    Rigidbody* connected = joint.connectedBody.get();
    BodyLink* b = connected ? connected->link_ : nullptr;
    // A joint whose connected body went away stops holding (it does not grab the world instead).
    const bool lostConnection = j.wasConnected && !connected;
    // Joining a body to itself is refused along with missing ends. The link stays registered, so
    // the joint can come back when its bodies do, unless the connected body is gone.
    if (!a || !a->inWorld || lostConnection || (connected && (!b || !b->inWorld || b == a))) {
        DropConstraint(j);
        return;
    }
    std::vector<float> signature = JointFactory::Signature(joint);
    const bool stale = !j.constraint || j.a != a || j.b != b || j.aFrame != a->frameVersion ||
                       (b && j.bFrame != b->frameVersion) || signature != j.built;
    if (stale) {
        DropConstraint(j);
        j.constraint = JointFactory::Build(joint, *a, b);
        // Nothing is stored on failure, so the build is tried again in the next step.
        if (!j.constraint) return;
        // ReadJoints takes forces and torques from this struct, which lives in the link and so has
        // to outlive the constraint.
        j.constraint->setJointFeedback(&j.feedback);
        j.constraint->enableFeedback(true);
        // Bullet's second argument switches collisions between the joined bodies off, hence the
        // negation.
        bullet_->world().addConstraint(j.constraint.get(), !joint.enableCollision);
        j.a = a;
        j.b = b;
        j.aFrame = a->frameVersion;
        j.bFrame = b ? b->frameVersion : 0;
        j.built = std::move(signature);
        j.wasConnected = connected != nullptr;
        // A sleeping body would not react to a new or changed constraint.
        a->body->activate(true);
        if (b) b->body->activate(true);
    }
    JointFactory::Update(joint, *j.constraint, dt);
}

void Simulation::DropConstraint(JointLink& j) {
    if (j.constraint) {
        bullet_->world().removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    // Makes the joint stale for SyncJoint. wasConnected is kept on purpose: it is how a vanished
    // connected body is recognised later.
    j.a = j.b = nullptr;
}

void Simulation::FollowTriggers() {
    for (auto& l : colliders_) {
        // Leaves just the triggers that belong to a body. Solid parts move inside Bullet, and
        // colliders without a body are handled in SyncCollider.
        if (!l->body || !l->object) continue;
        // A parked vehicle's many part zones stay put: nothing to copy, and their pairs can rest.
        const uint64_t version = l->collider->transform().version();
        if (version == l->followedVersion) continue;
        l->followedVersion = version;
        l->movedAt = step_;
        const btTransform pose = ShapePose(*l).ToBt();
        l->object->setWorldTransform(pose);
        l->object->setInterpolationWorldTransform(pose);
        bullet_->world().updateSingleAabb(l->object.get());
    }
}

void Simulation::SimulateWheels(float dt) {
    // The boxes are gathered for all bodies before any wheel is handled, because GroundStillHolds
    // tests each ray against them. A moving vehicle is in the list itself, so mostly parked ones
    // reuse their hits.
    movedBoxes_.clear();
    for (auto& b : bodies_)
        if (b->inWorld && MayHaveMoved(*b, step_)) {
            btVector3 lo, hi;
            b->body->getAabb(lo, hi);
            movedBoxes_.emplace_back(lo, hi);
        }
    for (auto& b : bodies_) {
        if (!b->wheels || !b->inWorld) continue;
        for (ColliderLink* l : b->colliders) {
            if (l->role != Role::Wheel) continue;
            auto& wheel = static_cast<WheelCollider&>(*l->collider);
            Transform& t = wheel.transform();
            const Ray ray(t.TransformPoint(wheel.center), -t.up());
            // The wheels stand on the world, never on what the vehicle carries (a seated driver).
            const QueryFilter f{static_cast<int>(LayerMatrix::Row(l->layer)), false, b->rb, &b->rb->transform()};
            // From the wheel's centre to the tyre's lowest point with the spring fully out: 0.3 m
            // of travel and a radius of 0.35 m give 0.65 m. Negative settings count as zero.
            const float reach = std::max(0.0f, wheel.suspensionDistance) + std::max(0.0f, wheel.radius);
            WheelGround& g = l->ground;
            // Exact comparison is enough, since a vehicle at rest gives the same numbers again;
            // the slightest change just costs a new cast.
            const bool same = g.cast && g.ray.origin == ray.origin && g.ray.direction == ray.direction &&
                              g.reach == reach && g.layerMask == f.layerMask;
            if (!same || !GroundStillHolds(g)) {
                const std::vector<RaycastHit> hits = Queries::Ray(bullet_->world(), ray, reach, f, true);
                g = {true,
                     ray,
                     reach,
                     f.layerMask,
                     worldVersion_,
                     !hits.empty(),
                     hits.empty() ? RaycastHit{} : hits.front()};
            }
            // Runs in each step even when the hit is reused; a null hit means the wheel is in the
            // air.
            wheel.Simulate(*b->rb, g.grounded ? &g.hit : nullptr, dt, b->wheels);
        }
    }
}

// Whether the same ray would meet the same: nothing was built, removed or moved by code since,
// the collider it met is where it was, and no body that may have moved reaches into the ray.
bool Simulation::GroundStillHolds(const WheelGround& g) const {
    if (g.worldVersion != worldVersion_) return false;
    if (g.grounded) {
        const Collider* c = g.hit.collider.get();
        // The collider was destroyed or unregistered since the cast.
        if (!c || !c->link_) return false;
        const BodyLink* body = c->link_->body;
        if (body && MayHaveMoved(*body, step_)) return false;
    }
    const Vector3 end = g.ray.GetPoint(g.reach);
    // The box around the ray segment may overlap a body that the ray itself misses. That only
    // costs an extra cast and never keeps an outdated hit.
    const btVector3 lo = ToBt(glm::min(g.ray.origin, end)), hi = ToBt(glm::max(g.ray.origin, end));
    for (const auto& [blo, bhi] : movedBoxes_)
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) return false;
    return true;
}

// ---- the step -------------------------------------------------------------------------------

void Simulation::Step(float dt) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    const auto start = Clock::now();
    // Raised first, because moves found below are stamped with step_ and MayHaveMoved compares
    // with it.
    ++step_;
    // Set before Flush, since ApplySettings uses dt_ to turn drag into damping.
    dt_ = dt;
    gravity_ = Physics::gravity();
    // Syncing comes before Flush so that the changes it finds are built within this same step.
    SyncColliders();
    Flush();
    for (auto& b : bodies_)
        if (b->inWorld) PushBody(*b, dt);
    // After PushBody, so that constraints are built from the bodies' current poses.
    SyncJoints(dt);
    FollowTriggers();
    SimulateWheels(dt);
    // After the wheels, so that any force they add to their Rigidbody acts in this step.
    for (auto& b : bodies_)
        if (b->inWorld) PushForces(*b);
    // An awake body moves in this step: the next one sees it somewhere new.
    for (auto& b : bodies_)
        if (b->inWorld && !b->kinematic && b->body->isActive()) b->movedAt = step_ + 1;
    const auto simulate = Clock::now();
    bullet_->Step(dt, step_);
    const auto events = Clock::now();
    // Poses, velocities and joint forces reach the components before Dispatch, so code that reacts
    // to an event reads this step's results.
    for (auto& b : bodies_)
        if (b->inWorld) WriteBack(*b);
    std::vector<ContactEvents::JointBreak> breaks = ReadJoints();
    events_.Collect(bullet_->dispatcher());
    events_.Dispatch(breaks);
    // Running totals; divide the times by steps for an average.
    times_.steps++;
    times_.sync += seconds(start, simulate);
    times_.simulate += seconds(simulate, events);
    times_.events += seconds(events, Clock::now());
}

// ---- after the step -------------------------------------------------------------------------

void Simulation::WriteBack(BodyLink& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    Transform& t = rb.transform();
    // Stay zero for a sleeping body, whose transform is not written either.
    Vector3 v(0), w(0);
    // Only a pose written here counts as the body's own; a parent moving it later is a move by code.
    if (b.kinematic) {
        // A kinematic body's transform is written only after a move request; otherwise it already
        // holds the pose that code gave it.
        if (b.moved) {
            t.SetPositionAndRotation(b.moveTarget.position, b.moveTarget.rotation);
            b.writtenVersion = t.version();
        }
        v = FromBt(body.getLinearVelocity());
        w = FromBt(body.getAngularVelocity());
    } else if (body.isActive()) {
        btVector3 spin = body.getAngularVelocity();
        const float limit = rb.maxAngularVelocity;
        // A negative limit means no limit. Scaling keeps the axis: a spin of 14 with a limit of 7
        // is halved.
        if (limit >= 0 && spin.length() > limit) {
            spin *= limit / spin.length();
            body.setAngularVelocity(spin);
        }
        const Pose p = Pose::FromBt(body.getWorldTransform()) * CentreOffset(-b.com);
        t.SetPositionAndRotation(p.position, p.rotation);
        // Without this, PushBody would take the pose just written for a teleport and wake the body
        // in each step.
        b.writtenVersion = t.version();
        v = FromBt(body.getLinearVelocity());
        w = FromBt(spin);
    }
    b.moved = false;
    rb.velocity = b.writtenVelocity = v;
    rb.angularVelocity = b.writtenAngular = w;
}

std::vector<ContactEvents::JointBreak> Simulation::ReadJoints() {
    std::vector<ContactEvents::JointBreak> breaks;
    for (auto& j : joints_) {
        if (!j->constraint) continue;
        Joint& joint = *j->joint;
        const Vector3 force = FromBt(j->feedback.m_appliedForceBodyA);
        // Bullet reports the torque about the body's centre; the joint's is about its anchor.
        const Vector3 anchor = joint.transform().TransformPoint(joint.anchor);
        const Vector3 centre = FromBt(j->a->body->getCenterOfMassPosition());
        // With the anchor 2 m along x from the centre, a force of 10 along y makes a torque of 20
        // about z at the centre; subtracting it leaves 0 about the anchor.
        const Vector3 torque = FromBt(j->feedback.m_appliedTorqueBodyA) - glm::cross(anchor - centre, force);
        joint.currentForce_ = force;
        joint.currentTorque_ = torque;
        if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
            hinge->angle_ = JointFactory::HingeAngle(*j->constraint);
            hinge->velocity_ = JointFactory::HingeSpeed(*j->constraint);
        }
        const float f = glm::length(force), tq = glm::length(torque);
        if (f > joint.breakForce || tq > joint.breakTorque) {
            // Reports the value that went over its limit; if both did, the force.
            breaks.push_back({&joint.gameObject(), f > joint.breakForce ? f : tq});
            DropConstraint(*j);
            // Keeps SyncJoint from building the constraint again while the component still exists.
            j->broken = true;
            Destroy(&joint);
        }
    }
    return breaks;
}

// ---- bodies ---------------------------------------------------------------------------------

void Simulation::SetSleeping(Rigidbody& rb, bool sleep) {
    BodyLink* b = rb.link_;
    if (!b) return;
    // Not built yet, so the wish is stored for BuildBody. The two flags are set as opposites, so
    // the last call wins.
    if (!b->inWorld) {
        b->sleepRequest = sleep;
        b->wakeRequest = !sleep;
        return;
    }
    btRigidBody& body = *b->body;
    if (!sleep) {
        body.activate(true);
        return;
    }
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet does not let this replace DISABLE_DEACTIVATION, so a kinematic body stays awake.
    body.setActivationState(ISLAND_SLEEPING);
    if (!b->kinematic) {
        // Both copies are cleared, or PushBody would see a changed velocity and wake the body
        // again.
        rb.velocity = b->writtenVelocity = Vector3(0);
        rb.angularVelocity = b->writtenAngular = Vector3(0);
    }
}

bool Simulation::IsSleeping(const Rigidbody& rb) const {
    const BodyLink* b = rb.link_;
    if (!b) return false;
    // Before the body is in the world, the answer is the pending request.
    if (!b->inWorld) return b->sleepRequest;
    return b->body->getActivationState() == ISLAND_SLEEPING;
}

void Simulation::GetBounds(const Collider& c, Vector3& min, Vector3& max) {
    Flush();
    const ColliderLink* l = c.link_;
    // min and max are left untouched when there is no shape or no pose for it, so the caller has
    // to set them beforehand.
    if (!l || !l->shape) return;
    btTransform pose;
    // A separate object has its own pose, a single part shares the body's, and a compound's child
    // is placed relative to the centre of mass.
    if (l->object)
        pose = l->object->getWorldTransform();
    else if (l->role == Role::Solid && l->body && l->body->body && l->body->single == l)
        pose = l->body->body->getWorldTransform();
    else if (l->role == Role::Solid && l->body && l->body->body)
        pose = l->body->body->getWorldTransform() * Pose{l->local.position - l->body->com, l->local.rotation}.ToBt();
    else
        return;
    btVector3 lo, hi;
    l->shape->getAabb(pose, lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}

Pose Simulation::ShapePose(const ColliderLink& l) const {
    const Transform& t = l.collider->transform();
    // Such a shape ignores the object's rotation and sits at the offset that ShapeFactory worked
    // out.
    if (l.worldAligned) return {t.position() + l.worldOffset, kIdentity};
    // TransformPoint also applies the scale to the centre.
    return {t.TransformPoint(l.desc.center), t.rotation()};
}

Pose Simulation::BodyPose(const BodyLink& b) const {
    const Transform& t = b.rb->transform();
    return {t.position(), t.rotation()};
}

// ---- queries --------------------------------------------------------------------------------

std::vector<RaycastHit> Simulation::Cast(const Ray& ray, float maxDistance, const QueryFilter& f, bool closestOnly) {
    // Builds what was added, removed or marked since the last step. Transforms moved by code are
    // not looked at here; they reach Bullet in the next Step.
    Flush();
    return Queries::Ray(bullet_->world(), ray, maxDistance, f, closestOnly);
}

bool Simulation::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, const Rigidbody* exclude,
                         RaycastHit* hit) {
    std::vector<RaycastHit> hits = Cast(ray, maxDistance, {layerMask, hitTriggers, exclude}, true);
    // On a miss *hit keeps its old value; a null hit just asks whether there is one.
    if (hits.empty()) return false;
    if (hit) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> Simulation::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    return Cast(ray, maxDistance, {layerMask, hitTriggers, nullptr}, false);
}

bool Simulation::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, bool hitTriggers,
                            RaycastHit* hit) {
    Flush();
    return Queries::SphereCast(bullet_->world(), ray, radius, maxDistance, {layerMask, hitTriggers, nullptr}, hit);
}

std::vector<Collider*> Simulation::OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                                 bool firstOnly) {
    Flush();
    return Queries::OverlapSphere(bullet_->world(), center, radius, {layerMask, hitTriggers, nullptr}, firstOnly);
}

// ---- collider pairs -------------------------------------------------------------------------

void Simulation::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The rule has to be in place before the refiltering below, which judges the pairs anew.
    rules_.Ignore(&a, &b, ignore);
    // Pairs already made must be asked again, or their contacts would linger.
    for (Collider* c : {&a, &b}) {
        ColliderLink* l = c->link_;
        if (!l) continue;
        // A trigger or static collider has pairs of its own, while a solid part's pairs belong to
        // its body. A collider that is not built yet has none to refresh.
        if (l->object)
            bullet_->Refilter(*l->object);
        else if (l->body && l->body->inWorld)
            bullet_->Refilter(*l->body->body);
    }
}

bool Simulation::GetIgnoreCollision(const Collider& a, const Collider& b) const { return rules_.IsIgnored(&a, &b); }

}  // namespace physics_detail
