#include "player/Item.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "player/FirstPersonMovement.h"
#include "player/PlayerStats.h"

void Item::Fields(FieldVisitor& f) {
    f("itemName", itemName)("russianName", russianName)("withCollision", withCollision)("isBike", isBike);
}

void Item::Awake() {
    if (itemName.empty()) itemName = gameObject().name;
    const bool russian = Preferences::GetInt("languageIndex", 1) == 0;
    showedName = russian && !russianName.empty() ? russianName : itemName;
    rb = GetComponent<Rigidbody>();
    if (Object* p = gameObject().scene().Find("Player")) {
        player = p->GetComponent<FirstPersonMovement>();
        playerStats = p->GetComponent<PlayerStats>();
    }
    itemColliders.clear();
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true))
        if (!c->isTrigger) itemColliders.emplace_back(c);
}

void Item::FixedUpdate() {
    if (!isGrabbed) return;
    // The press is found from the held state step by step: a frame without a fixed step would
    // otherwise hide the moment the button went down.
    const bool pressed = FirstPersonMovement::PrimaryHeld();
    const float now = static_cast<float>(Time::time());
    if (pressed && !wasPressed_) keyPressedTime = now;
    if (pressed && now - keyPressedTime >= kThrowHoldSeconds) isReadyToThrow = true;
    wasPressed_ = pressed;
}

void Item::GrabItem() {
    FirstPersonMovement* p = player.get();
    if (!p || (p->isSittingInCar && isBike)) return;
    if (!withCollision) SetCollidersTrigger(true);
    Transform* point = p->grabPosition.get();
    if (point) point->SetPositionAndRotation(transform().position(), transform().rotation());
    isGrabbed = true;
    wasPressed_ = false;
    p->grabbedItem = this;
    p->isGrabbing = true;
    SetFree(false);
    if (point) {
        transform().SetParent(point);
        transform().setLocalPosition(Vector3(0));
        transform().setLocalRotation(Quaternion(1, 0, 0, 0));
    }
    if (isBike) {
        p->speed = 1;
        p->runSpeed = 2;
    }
}

void Item::ReleaseItem() {
    SetCollidersTrigger(false);
    isGrabbed = false;
    FirstPersonMovement* p = player.get();
    // Only this item's carrying ends: releasing an item that is not in the hands leaves the
    // one that is.
    if (p && (p->grabbedItem.get() == this || !p->grabbedItem)) {
        p->grabbedItem = nullptr;
        p->isGrabbing = false;
    }
    SetFree(true);
    transform().SetParent(nullptr);
    if (isReadyToThrow) {
        if (Transform* point = p ? p->grabPosition.get() : nullptr)
            transform().SetPositionAndRotation(point->position(), point->rotation());
        Camera* view = Camera::main();
        if (Rigidbody* body = rb.get(); body && view)
            body->AddForce(view->transform().forward() * kThrowForce, ForceMode::Force);
        isReadyToThrow = false;
        keyPressedTime = 0;
    }
    if (isBike && p) {
        p->speed = 3;
        p->runSpeed = 6;
    }
}

void Item::TakeIntoHand(const Vector3& localPosition, const Vector3& localEulerAngles) {
    isReadyToThrow = false;  // switching a lamp on is not a throw
    ReleaseItem();
    SetCollidersTrigger(true);
    SetFree(false);
    Camera* view = Camera::main();
    if (!view && player) view = player->firstPerson.get();
    if (!view) return;
    transform().SetParent(&view->transform());
    transform().setLocalPosition(localPosition);
    transform().setLocalEulerAngles(localEulerAngles);
}

void Item::PutDown() {
    transform().SetParent(nullptr);
    if (Transform* point = player ? player->grabPosition.get() : nullptr)
        transform().SetPositionAndRotation(point->position(), math::Euler(point->localEulerAngles()));
    SetCollidersTrigger(false);
    SetFree(true);
}

namespace {
// What the object draws, as a box (colliders have no bounds before their first physics step).
Bounds DrawnBounds(const Object& o) {
    Bounds b(o.transform().position(), Vector3(Item::kSpawnFallbackRadius * 2));
    bool any = false;
    for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>(true)) {
        if (!any) b = r->bounds();
        b.Encapsulate(r->bounds());
        any = true;
    }
    return b;
}

bool IsPlayer(const Collider* c) { return c && c->gameObject().GetComponentInParent<FirstPersonMovement>(); }
}  // namespace

Vector3 Item::ClearSpot(const Object& templ, Vector3 p) {
    const Bounds b = DrawnBounds(templ);
    const Vector3 pivot = templ.transform().position();
    const float below = pivot.y - b.min().y;  // from the pivot down to the lowest point
    const Vector3 centre = b.center - pivot;
    // The thinnest half: a copy set down touching something (a canister at a pump) is not inside it.
    const float radius = std::max(std::min({b.extents.x, b.extents.y, b.extents.z}), 0.02f);
    // The ground under the spot, seen from a little above it (a player standing there is not ground).
    for (const RaycastHit& h :
         Physics::RaycastAll(p + Vector3(0, kSpawnProbeHeight, 0), Vector3(0, -1, 0), kSpawnProbeHeight + below,
                             Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        if (IsPlayer(h.collider.get())) continue;
        p.y = std::max(p.y, h.point.y + below + kSpawnClearance);
        break;
    }
    // Then up out of whatever else is there, a little at a time.
    for (int i = 0; i < kSpawnLiftSteps; ++i) {
        if (!Physics::CheckSphere(p + centre, radius, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
            break;
        p.y += kSpawnLiftStep;
    }
    return p;
}

void Item::SetCollidersTrigger(bool trigger) {
    for (Ref<Collider>& c : itemColliders)
        if (c) c->isTrigger = trigger;
}

void Item::SetFree(bool free) {
    if (Rigidbody* body = rb.get()) {
        body->isKinematic = !free;
        body->useGravity = free;
    }
}

OUTSKIRTS_REGISTER_COMPONENT(Item);
