/*
 * Switches a vehicle part between fitted, with partMesh shown, and loose, as a separate item
 * spawned from a template. For fitting, OnTriggerStay notes the carried part on offer and Update
 * calls Fit when "Action" is released. A part with pins is then on trial until DetachCountdown
 * either keeps it or takes it off. For removal, TakeOffWithWrench asks Removable and calls
 * DetachPart, which swaps the mesh for the item. Pointed is separate: it finds the mount a ray is
 * aimed at.
 */
#include "vehicles/DetachablePart.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/SaveLoadManager.h"
#include "player/FirstPersonMovement.h"
#include "player/Item.h"
#include "vehicles/AttachablePart.h"
#include "vehicles/LicensePlateManager.h"
#include "vehicles/Pin.h"
#include "vehicles/Vehicle.h"

namespace {
// Where a ray (origin o, direction d, both in the box's space) enters a box, as a multiple of d,
// or infinity when it misses; 0 when it starts inside.
float EntryIntoBox(const Vector3& o, const Vector3& d, const Bounds& box) {
    // The ray is inside the box where its spans between all three pairs of faces overlap. Starting
    // enter at 0 makes a box behind the origin a miss.
    float enter = 0, leave = Physics::Infinity;
    const Vector3 lo = box.min(), hi = box.max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, so it can hit only if it already runs
        // between them; dividing would give no usable value.
        if (std::abs(d[axis]) < 1e-9f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return Physics::Infinity;
            continue;
        }
        // With o = -3, d = 2 and faces at -1 and 1, t0 is 1 and t1 is 2. From the other side, o =
        // 3 and d = -2 give 2 and 1, hence the swap.
        float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return Physics::Infinity;
    }
    return enter;
}
}  // namespace

void DetachablePart::Fields(FieldVisitor& f) {
    f("manager", manager)("partMesh", partMesh)("isAttached", isAttached)("pins", pins)("partName", partName);
    f("isPinned", isPinned)("player", player)("dissasemble", dissasemble)("isDetaching", isDetaching);
    f("dependentParts", dependentParts)("identicalPart", identicalPart)("isPurchased", isPurchased);
    f("oldRotation", oldRotation)("oldPosition", oldPosition);
}

void DetachablePart::Awake() {
    for (const Ref<Pin>& pin : pins)
        if (Pin* p = pin.get()) p->part = this;
}

void DetachablePart::Start() {
    if (const Object* mesh = partMesh.get()) {
        // RestoreMeshPose returns the mesh to this pose after a removal, so it must be in its
        // fitted place when Start runs.
        oldPosition = mesh->transform().localPosition();
        oldRotation = mesh->transform().localRotation();
    } else {
        Log::Error("DetachablePart on '{}': no partMesh", gameObject().name);
    }
    if (Object* p = gameObject().scene().Find("Player")) player = p->GetComponent<FirstPersonMovement>();
    if (Object* m = gameObject().scene().Find("GameManager")) manager = m->GetComponent<SaveLoadManager>();
    // Needs the manager looked up just above; without one the check passes.
    if (!HasTemplate()) Log::Error("DetachablePart on '{}': no item template named '{}'", gameObject().name, partName);
    CheckPart();
}

// An attached part is taken to be pinned as well. The reverse is not assumed: for a part that is
// off, isPinned stays as it was.
void DetachablePart::CheckPart() {
    if (isAttached) isPinned = true;
    if (Object* mesh = partMesh.get()) mesh->SetActive(isAttached);
}

// One untwisted pin is enough to clear both flags. A part without pins comes out attached and
// pinned.
void DetachablePart::CheckPins() {
    isPinned = isAttached = true;
    for (const Ref<Pin>& pin : pins)
        if (const Pin* p = pin.get(); p && !p->isTwisted) isPinned = isAttached = false;
}

bool DetachablePart::HasTemplate() const {
    const SaveLoadManager* m = manager.get();
    return !m || m->ItemTemplate(partName);  // where nothing spawns parts there is nothing to check
}

// Asked at every stay and again at the press, so a part let go or a mount filled in between is not
// fitted.
bool DetachablePart::Accepts(const AttachablePart& loose) const {
    const Item* item = loose.item.get();
    return isPurchased && item && item->itemName == partName && item->isGrabbed && !isAttached && !isDetaching &&
           !TwinTakes(loose);
}

// Both mounts of a pair are free to take a part of the pair: an engine with two plugs gets its
// second plug back while the first is in. Only when the one carried part is offered to both
// at once does the nearer mount take it.
bool DetachablePart::TwinTakes(const AttachablePart& loose) const {
    const DetachablePart* twin = identicalPart.get();
    if (!twin || twin->isAttached || twin->offered_.get() != &loose || Time::frameCount() - twin->offeredFrame_ > 1)
        return false;
    // With the part 0.3 m from this mount and 0.1 m from its twin, this one gives way. At equal
    // distances neither does.
    const Vector3 at = loose.transform().position();
    return math::Distance(at, twin->transform().position()) < math::Distance(at, transform().position());
}

bool DetachablePart::Removable() const {
    if (!isPurchased) return false;
    for (const Ref<DetachablePart>& d : dependentParts)
        if (const DetachablePart* p = d.get(); p && p->isAttached) return false;
    // A part without pins only has to be attached; one with pins must have been unpinned first.
    return pins.empty() ? isAttached : !isPinned;
}

// The zone is seen in fixed steps and the button in frames; a frame without a fixed step
// still counts the stays of the frame before, so no press is lost between them.
void DetachablePart::OnTriggerStay(Collider& other) {
    Object& o = other.gameObject();
    if (auto* loose = o.GetComponent<AttachablePart>(); loose && isPurchased) {
        if (!Accepts(*loose)) {
            // offered_ may stay set here, but its frame stamp is no longer renewed, so Update soon
            // stops counting it.
            if (offered_.get() == loose) ReleaseCross();
            return;
        }
        // The cross is shared by the whole game, so holdsCross_ records that this mount changed it
        // and ReleaseCross resets it only then.
        if (FirstPersonMovement* p = player.get()) {
            p->crossDisable = true;
            p->ChangeCross(2);
            holdsCross_ = true;
        }
        offered_ = loose;
        offeredFrame_ = Time::frameCount();
    }
}

void DetachablePart::OnTriggerExit(Collider& other) {
    if (offered_ && offered_.get() == other.gameObject().GetComponent<AttachablePart>()) offered_ = nullptr;
    ReleaseCross();
}

void DetachablePart::Update() {
    if (!Input::GetButtonUp("Action")) return;
    const long now = Time::frameCount();
    // A stay seen in frame 100 serves a press in frame 100 or 101, but not in 102.
    if (AttachablePart* loose = offered_.get(); loose && now - offeredFrame_ <= 1 && Accepts(*loose)) Fit(*loose);
}

void DetachablePart::TakeOffWithWrench() {
    if (!Removable()) return;
    if (FirstPersonMovement* p = player.get()) p->TakePartAction();
    // Removable has just ruled out attached dependents, so none need to come off along with this
    // part.
    DetachPart(false);
    isAttached = false;
}

// Each mesh of the part is tested in its own space against its mesh's box, so a turned or
// scaled piece is met where it is drawn.
float DetachablePart::RayEntry(const Ray& ray) const {
    float nearest = Physics::Infinity;
    const Object* mesh = partMesh.get();
    // A part that is off has its mesh hidden and so cannot be pointed at.
    if (!mesh || !mesh->activeInHierarchy()) return nearest;
    for (const MeshRenderer* r : mesh->GetComponentsInChildren<MeshRenderer>()) {
        const Mesh* m = r->sharedMesh().get();
        if (!m) continue;
        const Matrix4 toLocal = r->transform().worldToLocalMatrix();
        // The w of 1 applies the translation to the origin and the 0 keeps it out of the
        // direction. The direction is not normalised again, so entries are multiples of
        // ray.direction and can be compared between differently scaled meshes.
        const Vector3 o(toLocal * Vector4(ray.origin, 1)), d(toLocal * Vector4(ray.direction, 0));
        nearest = std::min(nearest, EntryIntoBox(o, d, m->bounds()));
    }
    return nearest;
}

// Keeps two distances in one pass, the nearest drawn part and the nearest solid obstacle, so the
// order of the hits does not matter. A wall at 1.2 m hides a part at 1.5 m; a wall at 2 m does
// not. The direction must have unit length, because RayEntry's multiples are compared with reach
// and hit distances in metres.
DetachablePart* DetachablePart::Pointed(const Ray& ray, float reach) {
    DetachablePart* best = nullptr;
    float nearest = reach, blocked = reach;
    for (const RaycastHit& h : Physics::RaycastAll(ray.origin, ray.direction, reach, Physics::DefaultRaycastLayers,
                                                   QueryTriggerInteraction::Collide)) {
        Collider* c = h.collider.get();
        if (!c) continue;
        if (auto* mount = c->gameObject().GetComponent<DetachablePart>()) {
            if (const float d = mount->RayEntry(ray); d < nearest) {
                nearest = d;
                best = mount;
            }
        } else if (!c->isTrigger) {
            const Rigidbody* body = c->attachedRigidbody();
            // Colliders on a vehicle's body do not block, so a part enclosed by the bodywork can
            // still be picked.
            if (!(body && body->GetComponent<Vehicle>())) blocked = std::min(blocked, h.distance);
        }
    }
    return nearest <= blocked ? best : nullptr;
}

void DetachablePart::Fit(AttachablePart& loose) {
    if (FirstPersonMovement* p = player.get()) p->TakePartAction();
    offered_ = nullptr;
    holdsCross_ = false;
    // Set before AttachPart runs, so the loose part already knows its mount.
    loose.part = this;
    loose.AttachPart();
    if (pins.empty()) {
        isAttached = true;
        return;
    }
    // Not attached until the countdown finds the pins twisted. Meanwhile isDetaching makes Accepts
    // refuse another part.
    isAttached = false;
    StartCountdown();
}

void DetachablePart::ReleaseCross() {
    if (!holdsCross_) return;
    holdsCross_ = false;
    if (FirstPersonMovement* p = player.get()) {
        p->crossDisable = false;
        p->ChangeCross(0);
    }
}

void DetachablePart::DetachPart(bool detachDependencies) {
    Object* mesh = partMesh.get();
    // Spawns an item only for a part that is unpinned or has no pins, and whose mesh is showing,
    // so a second call cannot produce a second item. The steps after this block run either way.
    if ((!isPinned || pins.empty()) && mesh && mesh->activeSelf()) {
        SaveLoadManager* m = manager.get();
        const Transform& at = mesh->transform();
        Item* loose = m ? m->InstantiateItem(partName, at.position(), at.rotation()) : nullptr;
        if (!loose) {  // a part that cannot exist loose stays on rather than vanish
            Log::Error("DetachablePart on '{}': cannot take it off, no item template named '{}'", gameObject().name,
                       partName);
            return;
        }
        mesh->SetActive(false);
        isPinned = false;
        for (const Ref<Pin>& pin : pins)
            if (Pin* p = pin.get()) p->ResetPin();
        // The countdown leaves this flag set even when the part stays on; clearing it here lets
        // Accepts take a part again.
        isDetaching = false;
        LicensePlateManager::Copy(GetComponent<LicensePlateManager>(), loose->GetComponent<LicensePlateManager>());
    }
    // The call passes down through parts that are already off too, so dependentParts must not form
    // a loop.
    if (detachDependencies)
        for (const Ref<DetachablePart>& d : dependentParts)
            if (DetachablePart* p = d.get()) p->DetachPart(true);
    if (FirstPersonMovement* p = player.get()) p->PlayEffect(dissasemble);
    RestoreMeshPose();
}

void DetachablePart::RestoreMeshPose() {
    if (Object* mesh = partMesh.get()) {
        mesh->transform().setLocalPosition(oldPosition);
        mesh->transform().setLocalRotation(oldRotation);
    }
}

void DetachablePart::StartCountdown() { StartRoutine(DetachCountdown()); }

// Gives the player kCountdownSeconds to twist the pins. With one of two pins still loose,
// CheckPins clears both flags and the part comes off again together with its dependents.
Routine DetachablePart::DetachCountdown() {
    isDetaching = true;
    co_await Wait::Seconds(kCountdownSeconds);
    CheckPins();
    if (isPinned)
        isAttached = true;
    else if (!isAttached)
        DetachPart(true);
}

OUTSKIRTS_REGISTER_COMPONENT(DetachablePart);
