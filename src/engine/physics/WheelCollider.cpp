#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeDesc.h"

OUTSKIRTS_REGISTER_COMPONENT(WheelCollider);

namespace {
// Slip ratios divide by the ground speed, but never by less than this (m/s): a standing tyre
// does not have an infinite slip.
constexpr float kSlipSpeedFloor = 1;
// A sliding tyre grips again once its surface and the ground differ by less than this (m/s).
constexpr float kRegripSpeed = 0.5f;

float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// Mass that a push along `dir` at `point` meets: the body's mass, lowered by its turning.
float EffectiveMass(const Rigidbody& body, const Vector3& point, const Vector3& dir) {
    const float m = body.mass > 0 ? body.mass : 1;
    const Vector3 arm = glm::inverse(body.rotation()) * glm::cross(point - body.worldCenterOfMass(), dir);
    const Vector3 inertia = glm::max(body.inertiaTensor(), Vector3(1e-6f));
    const float k = 1 / m + arm.x * arm.x / inertia.x + arm.y * arm.y / inertia.y + arm.z * arm.z / inertia.z;
    return 1 / k;
}
}  // namespace

/// What the suspension ray found, in the tyre's own directions.
struct WheelCollider::Ground {
    Vector3 point, normal, up, forward, side;
    /// Velocity of the car's contact point over the ground's.
    Vector3 velocity;
    Rigidbody* other;
    Collider* collider;
};

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::abs(slip);
    float v;
    if (s <= extremumSlip)
        v = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    else if (s < asymptoteSlip)
        v = math::Lerp(extremumValue, asymptoteValue, (s - extremumSlip) / (asymptoteSlip - extremumSlip));
    else
        v = asymptoteValue;
    return std::max(0.0f, v * stiffness);
}

void WheelCollider::Fields(FieldVisitor& f) {
    Collider::Fields(f);
    f("center", center)("radius", radius)("mass", mass)("wheelDampingRate", wheelDampingRate)(
        "suspensionDistance", suspensionDistance)("forceAppPointDistance", forceAppPointDistance)(
        "suspensionSpring", suspensionSpring)("forwardFriction", forwardFriction)("sidewaysFriction", sidewaysFriction)(
        "motorTorque", motorTorque)("brakeTorque", brakeTorque)("steerAngle", steerAngle)("rollingResistance",
                                                                                          rollingResistance);
}

void WheelCollider::DescribeShape(physics_detail::ShapeDesc& out) const {
    out.kind = physics_detail::ShapeKind::Wheel;
    out.center = center;
}

float WheelCollider::compression() const {
    if (!grounded_ || suspensionDistance <= 0) return 0;
    return math::Clamp01(1 - travel_ / suspensionDistance);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    position = t.TransformPoint(center) - t.up() * travel_;
    rotation = t.rotation() * math::AngleAxis(steerAngle, math::kUp) * math::AngleAxis(rollAngle_, math::kRight);
}

void WheelCollider::Simulate(Rigidbody& body, const RaycastHit* ground, float dt, int wheelsOnBody) {
    const int wheels = std::max(1, wheelsOnBody);
    sprungMass_ = body.mass / static_cast<float>(wheels);
    const Transform& t = transform();
    grounded_ = ground != nullptr;
    if (!ground) {
        travel_ = std::max(0.0f, suspensionDistance);
        hit_ = WheelHit{};
        slipSpeed_ = 0;
        SpinFree(dt);
    } else {
        travel_ = math::Clamp(ground->distance - radius, 0, std::max(0.0f, suspensionDistance));
        Ground g;
        g.point = ground->point;
        g.normal = ground->normal;
        g.up = t.up();
        const Vector3 heading = math::AngleAxis(steerAngle, g.up) * t.forward();
        g.forward = math::Normalized(heading - g.normal * glm::dot(heading, g.normal));
        g.side = glm::cross(g.normal, g.forward);
        g.other = ground->rigidbody();
        g.velocity = body.GetPointVelocity(g.point) - (g.other ? g.other->GetPointVelocity(g.point) : Vector3(0));
        g.collider = ground->collider.get();
        // A car asleep on its wheels stays asleep until it is driven.
        if (body.IsSleeping() && motorTorque == 0) {
            angularVelocity_ = 0;
        } else {
            const float load = Suspension(g);
            TyreForces(body, g, load, dt, wheels);
        }
        hit_.point = g.point;
        hit_.normal = g.normal;
        hit_.forwardDir = g.forward;
        hit_.sidewaysDir = g.side;
        hit_.collider = g.collider;
    }
    rollAngle_ = std::fmod(rollAngle_ + angularVelocity_ * dt * math::kRad2Deg, 360.0f);
}

float WheelCollider::Suspension(const Ground& g) const {
    const float reach = std::max(0.0f, suspensionDistance);
    const float compression = reach - travel_;
    const float rest = math::Clamp01(suspensionSpring.targetPosition) * reach;
    // The spring carries the wheel's share of the weight at its rest point and pushes around it.
    const float weight = sprungMass_ * std::max(0.0f, -glm::dot(Physics::gravity(), g.up));
    const float speed = -glm::dot(g.velocity, g.up);
    const float force = weight + suspensionSpring.spring * (compression - rest) + suspensionSpring.damper * speed;
    return std::isfinite(force) ? std::max(0.0f, force) : 0.0f;
}

void WheelCollider::TyreForces(Rigidbody& body, const Ground& g, float load, float dt, int wheelsOnBody) {
    const float share = 1.0f / static_cast<float>(wheelsOnBody);
    const Vector3 gravity = body.useGravity ? Physics::gravity() : Vector3(0);
    const float vLong = glm::dot(g.velocity, g.forward), vLat = glm::dot(g.velocity, g.side);
    const float speed = std::max(std::abs(vLong), kSlipSpeedFloor);

    // Sideways the tyre holds the car, as far as its grip goes: it takes out the sliding speed
    // (through the mass the push meets) and holds its share of the weight on a slope.
    const float latGrip =
        sidewaysFriction.Evaluate(std::max(sidewaysFriction.extremumSlip, std::abs(vLat) / speed)) * load;
    const float latMass = EffectiveMass(body, g.point, g.side) * share;
    const float latHold = -latMass * vLat / dt - sprungMass_ * glm::dot(gravity, g.side);
    float fLat = math::Clamp(latHold, -latGrip, latGrip);
    const bool sliding = std::abs(latHold) > latGrip;

    const float longMass = EffectiveMass(body, g.point, g.forward) * share;
    float fLong = ForwardForce(g, load, dt, longMass, gravity);

    // Grip is shared between the two directions.
    const float longPeak = forwardFriction.extremumValue * forwardFriction.stiffness * load;
    const float latPeak = sidewaysFriction.extremumValue * sidewaysFriction.stiffness * load;
    if (longPeak > 0 && latPeak > 0) {
        const float used = std::hypot(fLong / longPeak, fLat / latPeak);
        if (used > 1) {
            fLong /= used;
            fLat /= used;
        }
    }
    hit_.force = load;
    hit_.sidewaysSlip = vLat / speed;
    const float rollSlip = slipping_ ? angularVelocity_ * radius - vLong : 0;
    slipSpeed_ = std::hypot(rollSlip, sliding ? vLat : 0);
    const Vector3 force = g.forward * fLong + g.side * fLat + g.up * load;
    if (!std::isfinite(force.x + force.y + force.z)) return;
    body.AddForceAtPosition(force, g.point + g.up * forceAppPointDistance);
    if (g.other && !g.other->isKinematic) g.other->AddForceAtPosition(-force, g.point);
}

float WheelCollider::ForwardForce(const Ground& g, float load, float dt, float massShare, const Vector3& gravity) {
    const float r = std::max(radius, 1e-3f);
    const float inertia = std::max(0.5f * mass * r * r + std::max(0.0f, drivenInertia), 1e-3f);
    const float vLong = glm::dot(g.velocity, g.forward);
    const float speed = std::max(std::abs(vLong), kSlipSpeedFloor);
    const float peak = forwardFriction.extremumValue * forwardFriction.stiffness * load;
    const float brake = std::max(0.0f, brakeTorque);
    if (!slipping_) {
        // Rolling: the tyre turns with the ground. The motor pushes; brakes, rolling resistance
        // and the wheel's damping hold back, but never more than it takes to stop the car here.
        const float drive = motorTorque / r;
        const float holdBack = brake / r + rollingResistance * load + wheelDampingRate * std::abs(vLong) / (r * r);
        const float toStop = -massShare * vLong / dt - sprungMass_ * glm::dot(gravity, g.forward) - drive;
        const float force = drive + math::Clamp(toStop, -holdBack, holdBack);
        angularVelocity_ = vLong / r;
        hit_.forwardSlip = peak > 0 ? forwardFriction.extremumSlip * force / peak : 0;
        if (std::abs(force) <= peak) return force;
        slipping_ = true;  // more than the tyre can pass on: it starts to spin or to lock
        return Sign(force) * peak;
    }
    // Sliding: the motor and the brakes turn the wheel first, then friction follows the slip
    // curve and turns the wheel back towards the ground speed (never past it).
    float w = angularVelocity_ + (motorTorque - wheelDampingRate * angularVelocity_) / inertia * dt;
    const float braking = brake / inertia * dt;
    w = std::abs(w) <= braking ? 0 : w - Sign(w) * braking;
    const float slipSpeed = w * r - vLong;
    const float slip = slipSpeed / speed;
    const float force = Sign(slipSpeed) * forwardFriction.Evaluate(slip) * load;
    w -= force * r / inertia * dt;
    const float after = w * r - vLong;
    if (after * slipSpeed <= 0 || std::abs(after) < kRegripSpeed) {
        slipping_ = false;
        if (after * slipSpeed <= 0) w = vLong / r;
    }
    angularVelocity_ = w;
    hit_.forwardSlip = slip;
    return force;
}

void WheelCollider::SpinFree(float dt) {
    const float r = std::max(radius, 1e-3f);
    const float inertia = std::max(0.5f * mass * r * r + std::max(0.0f, drivenInertia), 1e-3f);
    float w = angularVelocity_ + (motorTorque - wheelDampingRate * angularVelocity_) / inertia * dt;
    const float braking = std::max(0.0f, brakeTorque) / inertia * dt;
    angularVelocity_ = std::abs(w) <= braking ? 0 : w - Sign(w) * braking;
    // Landing with the wheel turning at a different speed from the ground means sliding first.
    slipping_ = true;
}
