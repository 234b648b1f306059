/*
 * Trigger callbacks keep playerIsSitting in step with the player's presence in the zone, and
 * Update turns a released "Action" into getting in or out. Two flags are in play: playerIsSitting
 * belongs to this seat, isSittingInCar to the player. Sit parents the player's body to the seat
 * and takes it out of the simulation; Stand undoes that at the spot ExitPoint finds. Neither
 * touches isSittingInCar, which ToggleSitting flips after them, so code calling them directly has
 * to keep that flag right itself.
 */
#include "vehicles/CarEnter.h"

#include <algorithm>
#include <array>

#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "player/Crouch.h"
#include "player/FirstPersonAudio.h"
#include "player/FirstPersonMovement.h"
#include "player/Jump.h"
#include "player/ThirdPersonCamera.h"

namespace {
/// Room a standing player needs: capsule radius and a margin from the body, metres.
constexpr float kPlayerRadius = 0.35f;
// Larger than kPlayerRadius, so the spheres ExitPoint tests start 0.10 m clear of the vehicle's
// box.
constexpr float kClearance = 0.45f;
constexpr int kPlayerLayer = 8;
}  // namespace

void CarEnter::Fields(FieldVisitor& f) {
    f("seat", seat)("player", player)("playerJump", playerJump)("playerCrouch", playerCrouch);
    f("playerSounds", playerSounds)("playerRb", playerRb)("main", main)("playerIsSitting", playerIsSitting);
    f("isCar", isCar);
}

void CarEnter::Start() {
    if (Object* p = FindObject("Player")) {
        player = p->GetComponent<FirstPersonMovement>();
        playerJump = p->GetComponent<Jump>();
        playerCrouch = p->GetComponent<Crouch>();
        playerSounds = p->GetComponent<FirstPersonAudio>();
        playerRb = p->GetComponent<Rigidbody>();
    }
    main = Camera::main();
}

void CarEnter::Update() {
    if (!Input::GetButtonUp("Action") || !playerIsSitting || !isCar) return;
    // Fitting or taking off a part at the open door does not also get in.
    const FirstPersonMovement* p = player.get();
    if (p && !p->isSittingInCar && p->ActionGoesToAPart()) return;
    ToggleSitting();
}

// Writes the flags on entering and leaves them alone while the player just stands in the zone.
// Once isSittingInCar is set they are written again on every stay.
void CarEnter::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    const FirstPersonMovement* p = player.get();
    if (!playerIsSitting || (p && p->isSittingInCar)) SetSittingState(true);
}

// An exit reported while the player is seated is ignored: Sit moves the body and switches off its
// collisions, which can end the contact without the player having left.
void CarEnter::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    const FirstPersonMovement* p = player.get();
    if (!playerIsSitting || (p && p->isSittingInCar)) return;
    SetSittingState(false);
    if (Crouch* c = playerCrouch.get()) c->Action();
}

void CarEnter::SetSittingState(bool isSitting) {
    if (Crouch* c = playerCrouch.get()) c->IsSittingInCar = isSitting;
    playerIsSitting = isSitting;
    if (Jump* j = playerJump.get()) j->isSitting = isSitting;
    if (FirstPersonAudio* a = playerSounds.get()) a->isSitting = isSitting;
}

void CarEnter::ToggleSitting() {
    FirstPersonMovement* p = player.get();
    if (!p) return;
    if (p->isSittingInCar)
        Stand();
    else
        Sit();
    p->isSittingInCar = !p->isSittingInCar;
}

// May be null: Sit then lets the camera follow the seat, and ExitPoint returns the seat's
// position.
Rigidbody* CarEnter::VehicleBody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void CarEnter::Sit() {
    FirstPersonMovement* p = player.get();
    Transform* s = seat.get();
    if (!p || !s) return;
    if (Rigidbody* rb = playerRb.get()) {
        // A kinematic body follows the seat instead of being simulated, and without collisions it
        // cannot push against the vehicle around it.
        rb->detectCollisions = false;
        rb->isKinematic = true;
        rb->velocity = Vector3(0);
    }
    Transform& body = p->transform();
    body.SetParent(s, true);
    // Onto the seat itself: standing where the zone was entered would leave the driver outside.
    body.setLocalPosition(Vector3(0));
    // The quarter turn lays the body's up along the seat's local -z and its forward along local
    // +y, so the seat transform must be oriented to match.
    body.setLocalRotation(math::Euler(-90, 0, 0));
    SetSittingState(true);
    p->ChangeMobileInput(1);
    if (Camera* third = p->thirdPerson.get())
        if (auto* orbit = third->GetComponent<ThirdPersonCamera>()) {
            Rigidbody* vehicle = VehicleBody();
            orbit->Follow(vehicle ? &vehicle->transform() : s);
        }
}

void CarEnter::Stand() {
    FirstPersonMovement* p = player.get();
    if (!p) return;
    const Vector3 exit = ExitPoint();
    Transform& body = p->transform();
    // Taken from the topmost object, because the seat's own axes are turned against the vehicle's.
    const Vector3 forward = seat ? seat->root()->forward() : body.forward();
    body.SetParent(nullptr, true);
    // Flattened so the player stands upright on a slope. The tiny z keeps a vehicle pointing
    // straight up from normalising a zero vector: (0,1,0) becomes (0,0,1e-4) and the player faces
    // +z.
    body.SetPositionAndRotation(
        exit, math::LookRotation(math::Normalized(Vector3(forward.x, 0, forward.z) + Vector3(0, 0, 1e-4f))));
    // Collisions return only after the move, or the body would turn solid while still inside the
    // vehicle.
    if (Rigidbody* rb = playerRb.get()) {
        rb->detectCollisions = true;
        rb->isKinematic = false;
        rb->velocity = Vector3(0);
    }
    SetSittingState(false);
    p->ChangeMobileInput(0);
    if (Camera* m = main.get()) m->transform().setLocalRotation(Quaternion(1, 0, 0, 0));
}

Vector3 CarEnter::ExitPoint() const {
    const Transform* s = seat.get();
    const Rigidbody* vehicle = VehicleBody();
    const Vector3 from = s ? s->position() : transform().position();
    if (!vehicle) return from;
    // The vehicle's extent along each way out, from the corners of its colliders' boxes.
    Vector3 lo(1e9f), hi(-1e9f);
    // Triggers, and colliders that belong to another rigidbody further down the hierarchy, do not
    // count towards the vehicle's size.
    for (const Collider* c : vehicle->gameObject().GetComponentsInChildren<Collider>())
        if (!c->isTrigger && c->attachedRigidbody() == vehicle) {
            Vector3 a, b;
            c->GetBounds(a, b);
            if (a == b) continue;
            lo = glm::min(lo, a);
            hi = glm::max(hi, b);
        }
    // Still inverted from the starting values: no collider was counted.
    if (lo.x > hi.x) return from;
    const Transform& t = vehicle->transform();
    const Vector3 right = t.right(), fwd = t.forward();
    // Distance from the seat to the far side of the box along dir, the bits of i choosing the
    // corner (i = 5 is hi.x, lo.y, hi.z). With the seat at x = -0.4 and hi.x = 0.9, +x gives 1.3,
    // so the spot lies 1.75 m from the seat.
    const auto reach = [&](const Vector3& dir) {
        float best = 0;
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
            best = std::max(best, glm::dot(corner - from, dir));
        }
        return best;
    };
    // The driver's side first (the seat's side of the vehicle), then the other, then the ends.
    const float side = glm::dot(from - t.position(), right) > 0.05f ? 1.0f : -1.0f;
    // A seat within 5 cm of the centre line gets side -1, so the left is tried first.
    const std::array<Vector3, 4> ways{right * side, right * -side, -fwd, fwd};
    const int mask = Physics::DefaultRaycastLayers & ~(1 << kPlayerLayer);
    for (const Vector3& dirRaw : ways) {
        const Vector3 dir = math::Normalized(Vector3(dirRaw.x, 0, dirRaw.z) + Vector3(1e-6f, 0, 0));
        Vector3 spot = from + dir * (reach(dir) + kClearance);
        RaycastHit ground;
        // Searches from 2.5 m above seat height to 3.5 m below it. With no ground there, the spot
        // stays at seat height.
        if (Physics::Raycast(spot + Vector3(0, 2.5f, 0), Vector3(0, -1, 0), ground, 6, mask,
                             QueryTriggerInteraction::Ignore))
            spot.y = ground.point.y + 0.02f;
        // Two spheres stand in for a 1.8 m player, covering 0.10 to 0.80 m and 1.10 to 1.80 m
        // above the spot. The lower one starts off the floor so that level ground does not count
        // as an obstacle.
        const bool blocked = Physics::CheckSphere(spot + Vector3(0, kPlayerRadius + 0.1f, 0), kPlayerRadius, mask,
                                                  QueryTriggerInteraction::Ignore) ||
                             Physics::CheckSphere(spot + Vector3(0, 1.8f - kPlayerRadius, 0), kPlayerRadius, mask,
                                                  QueryTriggerInteraction::Ignore);
        if (!blocked) return spot;
    }
    // Boxed in on every side: out through the roof.
    return Vector3(from.x, hi.y + 0.05f, from.z);
}

OUTSKIRTS_REGISTER_COMPONENT(CarEnter);
