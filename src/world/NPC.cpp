/*
 * Start puts the person on the first waypoint and launches a walk, either once or repeatedly
 * through Stroll. MoveNPC advances one step per frame and stops when it finds isMoving cleared or
 * isDead set, so other code ends a walk through those flags. It reports a completed route through
 * reachedEnd_, which Stroll reads to decide on another round. A hard enough collision leads to
 * Die, which swaps the figures and ends all walking.
 */
#include "world/NPC.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void NPC::Fields(FieldVisitor& f) {
    f("defaultPoints", defaultPoints)("targetPoint", targetPoint)("moveSpeed", moveSpeed);
    f("rotationSpeed", rotationSpeed)("animator", animator)("moveOnStart", moveOnStart)("isMoving", isMoving);
    f("isDead", isDead)("ragdollObject", ragdollObject)("animatedObject", animatedObject);
    f("deathImpactValue", deathImpactValue)("ImpactValue", ImpactValue)("waypointThreshold", waypointThreshold);
    f("loopDefaultPoints", loopDefaultPoints);
}

void NPC::Start() {
    if (!moveOnStart) return;
    if (defaultPoints.empty() || !defaultPoints.front()) {
        Log::Error("NPC {}: moveOnStart is set but defaultPoints has no first point; standing still",
                   gameObject().name);
        return;
    }
    Transform& first = *defaultPoints.front();
    // Standing exactly on the first waypoint, the walk counts it as reached on its first pass.
    // Later rounds of a stroll do not jump here; they walk back from the last point.
    transform().SetPositionAndRotation(first.position(), first.rotation());
    StartRoutine(loopDefaultPoints ? Stroll() : MoveNPC(defaultPoints));
}

void NPC::SetSpeed(float v) {
    if (Animator* a = animator.get()) a->SetFloat("speed", v);
}

Routine NPC::Stroll() {
    // Round and round while each walk ends at its last point; a cleared isMoving, a death or a
    // broken route ends the stroll.
    do {
        // MoveNPC only ever sets this flag, so without the reset a walk that was cut short would
        // look finished because of the round before.
        reachedEnd_ = false;
        co_await MoveNPC(defaultPoints);
        // A walk can finish without waiting, for example on a route of one point. This wait keeps
        // the loop from spinning forever within a single frame.
        co_await Wait::Frame();
    } while (reachedEnd_ && !isDead);
}

// Waypoints can be destroyed while someone walks them: a walk that loses one stops there.
bool NPC::WalkIsWhole(const std::vector<Ref<Transform>>& points) const {
    if (points.empty()) {
        Log::Error("NPC {}: a walk with no waypoints; not walking", gameObject().name);
        return false;
    }
    for (const Ref<Transform>& p : points)
        if (!p) {
            Log::Error("NPC {}: a walk with a missing waypoint ({} points); not walking", gameObject().name,
                       points.size());
            return false;
        }
    return true;
}

// The list is taken by value because the routine outlives the call: it needs its own copy across
// the frame waits.
Routine NPC::MoveNPC(std::vector<Ref<Transform>> points) {
    if (!WalkIsWhole(points)) co_return;
    isMoving = true;
    SetSpeed(1);
    size_t i = 0;
    while (true) {
        if (!isMoving || isDead || i >= points.size()) {
            SetSpeed(0);
            co_return;
        }
        // Checked again every frame, before the references below are followed, since a waypoint
        // may have vanished during the wait.
        if (!WalkIsWhole(points)) {
            isMoving = false;
            SetSpeed(0);
            co_return;
        }
        Transform& target = *points[i];
        Transform& last = *points.back();
        targetPoint = &target;
        const float dt = Time::deltaTime();
        Transform& self = transform();
        const Vector3 pos = math::MoveTowards(self.position(), target.position(), moveSpeed * dt);
        const Quaternion rot = math::RotateTowards(self.rotation(), target.rotation(), rotationSpeed * dt);
        self.SetPositionAndRotation(pos, rot);

        const auto near = [&](Transform& p) { return math::Distance(pos, p.position()) < waypointThreshold; };
        const auto facing = [&](Transform& p) { return math::Angle(rot, p.rotation()) < waypointThreshold; };
        // Tested whatever the current index, so coming within the threshold of the last point in
        // both place and facing ends the walk from any leg.
        if (near(last) && facing(last)) {
            isMoving = false;
            reachedEnd_ = true;
            SetSpeed(0);
            co_return;
        }
        if (near(target) && facing(target)) {
            ++i;
            SetSpeed(1);
        } else if (near(target)) {
            // Turning goes on during the walk as well, so this slow pace appears only when the
            // position is reached before the facing.
            SetSpeed(0.2f);
        }
        co_await Wait::Frame();
    }
}

void NPC::OnCollisionEnter(const Collision& c) {
    // A person walking or running into another is no blow; vehicles and thrown things are.
    if (c.gameObject && c.gameObject->tag == "Player") return;
    ImpactValue = math::Length(c.relativeVelocity);
    // A collision without a rigidbody passes a zero blow, so the ragdoll gets no throw.
    if (ImpactValue > deathImpactValue && !isDead) Die(c.rigidbody ? c.rigidbody->velocity : Vector3(0));
}

void NPC::Die(const Vector3& blow) {
    if (isDead) return;
    if (Object* a = animatedObject.get()) a->SetActive(false);
    if (Object* r = ragdollObject.get()) {
        // The ragdoll is switched on before it is pushed. It takes 70 percent of the blow: 10 m/s
        // becomes 7.
        r->SetActive(true);
        if (Ragdoll* doll = r->GetComponent<Ragdoll>()) doll->Push(blow * 0.7f);
    }
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->isKinematic = true;
    if (Collider* col = GetComponent<Collider>()) col->setEnabled(false);
    // The flags matter besides the stop below: a MoveNPC still running elsewhere sees isDead on
    // its next pass and ends.
    isDead = true;
    isMoving = false;
    StopAllRoutines();
}

OUTSKIRTS_REGISTER_COMPONENT(NPC);
