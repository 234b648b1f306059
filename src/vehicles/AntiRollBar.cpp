#include "vehicles/AntiRollBar.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

void AntiRollBar::Fields(FieldVisitor& f) {
    f("wheelL", wheelL)("wheelR", wheelR)("antiRoll", antiRoll)("keepUpright", keepUpright);
    f("uprightFrequency", uprightFrequency)("uprightDamping", uprightDamping)("maxLean", maxLean)("stand", stand);
}

void AntiRollBar::Awake() { body_ = gameObject().GetComponentInParent<Rigidbody>(); }

void AntiRollBar::OnEnable() { ShowStand(false); }

void AntiRollBar::OnDisable() { ShowStand(true); }

void AntiRollBar::ShowStand(bool down) {
    if (Object* s = stand.get(); s && s->activeSelf() != down) s->SetActive(down);
}

void AntiRollBar::FixedUpdate() {
    Rigidbody* body = body_.get();
    if (!body || body->isKinematic) return;
    if (keepUpright)
        Balance(*body);
    else
        CoupleWheels(*body);
}

void AntiRollBar::CoupleWheels(Rigidbody& body) {
    WheelCollider* l = wheelL.get();
    WheelCollider* r = wheelR.get();
    if (!l || !r) return;
    // Compression as metres of travel, so the stiffness reads in newtons per metre.
    const float force =
        (l->compression() * l->suspensionDistance - r->compression() * r->suspensionDistance) * antiRoll;
    WheelHit hit;
    if (l->GetGroundHit(hit)) body.AddForceAtPosition(l->transform().up() * force, l->transform().position());
    if (r->GetGroundHit(hit)) body.AddForceAtPosition(l->transform().up() * -force, r->transform().position());
}

float AntiRollBar::Lean() const {
    const Transform& t = transform();
    // Roll about the heading: how far the body's right axis has dipped below the horizon.
    return std::asin(math::Clamp(-t.right().y, -1, 1)) * math::kRad2Deg;
}

float AntiRollBar::TargetLean() const {
    const Rigidbody* body = body_.get();
    const WheelCollider* front = wheelL.get();
    const WheelCollider* rear = wheelR.get();
    if (!body || !front || !rear) return 0;
    // A balanced rider leans so that gravity and the turn's pull add up along the bike. The
    // turn is the one the steering asks for: radius = wheelbase / tan(steer), so
    // tan(lean) = speed² x tan(steer) / (wheelbase x g). Reading the steering rather than the
    // measured yaw keeps the lean from feeding back into itself.
    const float wheelbase = glm::length(front->transform().position() - rear->transform().position());
    if (wheelbase < 0.1f) return 0;
    const float speed = glm::dot(body->velocity, transform().forward());
    const float g = std::max(1e-3f, -Physics::gravity().y);
    const float pull = speed * speed * std::tan(front->steerAngle * math::kDeg2Rad) / (wheelbase * g);
    return math::Clamp(std::atan(pull) * math::kRad2Deg, -maxLean, maxLean);
}

void AntiRollBar::Balance(Rigidbody& body) {
    const Vector3 forward = transform().forward();
    // The rider steers the roll rate: towards the wanted lean at uprightFrequency per second,
    // taking out uprightDamping of the difference every step. Working on the roll rate rather
    // than with a torque leaves no lean standing against the tyres' pull.
    const float error = (TargetLean() - Lean()) * math::kDeg2Rad;
    const float rollRate = -glm::dot(body.angularVelocity, forward);  // positive rolls right
    const float wanted = error * uprightFrequency;
    const float change = (wanted - rollRate) * math::Clamp01(uprightDamping);
    body.angularVelocity -= forward * change;
}

OUTSKIRTS_REGISTER_COMPONENT(AntiRollBar);
