/*
 * Places an orbit camera behind a target. Follow picks the target and lines the orbit up with its
 * heading. LateUpdate then adds the input to yaw, pitch and distance, eases the stored heading
 * after the target's, and turns the result into an eye point that walls pull in and the ground
 * pushes up. The yaw is kept relative to the heading, so a view turned aside stays aside while the
 * vehicle turns.
 */
#include "player/ThirdPersonCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Platform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {
/// How far the camera stays off what it would go into, metres.
constexpr float kSkin = 0.3f;
constexpr int kPlayerLayer = 8;

// Compass angle of the forward axis, -180 to 180: 0 along +z, 90 along +x. The y part is ignored,
// so a slope does not alter it.
float HeadingOf(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * math::kRad2Deg;
}
}  // namespace

void ThirdPersonCamera::Fields(FieldVisitor& f) {
    f("target", target)("distance", distance)("minDistance", minDistance)("maxDistance", maxDistance);
    f("zoomSpeed", zoomSpeed)("xSpeed", xSpeed)("ySpeed", ySpeed)("x", x)("y", y)("height", height);
    f("minPitch", minPitch)("maxPitch", maxPitch)("followRate", followRate);
}

// Clearing the yaw and taking the heading at once spares the swing round from the previous target.
// Pitch and distance carry over.
void ThirdPersonCamera::Follow(Transform* t) {
    target = t;
    x = 0;
    if (t) heading_ = HeadingOf(*t);
}

void ThirdPersonCamera::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    if (Platform::IsMobile()) {
        // With xSpeed 120, an axis value of 1 turns the view 120 x 0.02 = 2.4 degrees in a frame.
        x += Input::GetAxis("Camera X") * xSpeed * 0.02f;
        y -= Input::GetAxis("Camera Y") * ySpeed * 0.02f;
    } else {
        x += (Input::GetAxis("Mouse X") + Input::GetAxis("Camera X")) * xSpeed * 0.02f;
        y -= (Input::GetAxis("Mouse Y") + Input::GetAxis("Camera Y")) * ySpeed * 0.02f;
        distance -= Input::GetAxis("Mouse ScrollWheel") * zoomSpeed;
    }
    distance = math::Clamp(distance, minDistance, maxDistance);
    y = math::Clamp(y, minPitch, maxPitch);
    // Swing round behind the vehicle's heading, the short way.
    const float turn = std::remainder(HeadingOf(*t) - heading_, 360.0f);
    // From 170 to -170 the remainder is 20, not -340. The clamp keeps a long frame from
    // overshooting the heading.
    heading_ += turn * math::Clamp01(followRate * Time::deltaTime());

    const Quaternion r = math::Euler(y, heading_ + x, 0);
    const Vector3 pivot = t->position() + Vector3(0, height, 0);
    const Vector3 back = r * Vector3(0, 0, -1);
    float reach = distance;
    // Anything in between that is not the vehicle itself or the player pulls the camera in.
    const Rigidbody* own = t->gameObject().GetComponent<Rigidbody>();
    const int mask = Physics::DefaultRaycastLayers & ~(1 << kPlayerLayer);
    // The ray runs kSkin past the eye, so a wall just behind it counts too: at distance 10, a hit
    // at 10.2 gives a reach of 9.9.
    for (const RaycastHit& hit :
         Physics::RaycastAll(pivot, back, distance + kSkin, mask, QueryTriggerInteraction::Ignore)) {
        // The ray starts at the vehicle, whose own colliders would otherwise pull the camera in.
        if (own && hit.rigidbody() == own) continue;
        reach = std::max(0.5f, hit.distance - kSkin);
        break;
    }
    Vector3 eye = pivot + back * reach;
    // And never below the ground under it.
    RaycastHit below;
    // Starting a metre above the higher of eye and pivot lets the downward ray find ground that
    // the eye has already sunk into.
    const Vector3 above(eye.x, std::max(eye.y, pivot.y) + 1, eye.z);
    if (Physics::Raycast(above, Vector3(0, -1, 0), below, 30, mask, QueryTriggerInteraction::Ignore))
        if (below.rigidbody() != own && eye.y < below.point.y + kSkin) eye.y = below.point.y + kSkin;
    // Aimed afresh at the pivot, since the ground may have lifted the eye off the orbit line.
    transform().SetPositionAndRotation(eye, math::LookRotation(math::Normalized(pivot - eye)));
}

OUTSKIRTS_REGISTER_COMPONENT(ThirdPersonCamera);
