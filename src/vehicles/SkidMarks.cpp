/*
 * Lays dark strips under sliding wheels, one physics step at a time. Each wheel has a slot in
 * current_ for the strip it is extending, and marks_ holds the strip objects in order of creation
 * so that the oldest can be dropped first. A slot emptied by grip or lost contact makes the next
 * slide begin a separate strip.
 */
#include "vehicles/SkidMarks.h"

#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "vehicles/CarController.h"

namespace {
/// A new point once the contact has moved this far, metres.
constexpr float kPointSpacing = 0.25f;
/// Lifted off the ground against flicker, metres.
constexpr float kLift = 0.03f;
}  // namespace

void SkidMarks::Fields(FieldVisitor& f) {
    f("minSlipSpeed", minSlipSpeed)("width", width)("color", color)("maxMarks", maxMarks)("maxPoints", maxPoints);
    f("material", material);
}

void SkidMarks::Awake() { car_ = GetComponent<CarController>(); }

LineRenderer* SkidMarks::NewStrip() {
    Object& o = gameObject().scene().CreateObject(gameObject().name + " skid mark");
    auto& line = o.AddComponent<LineRenderer>();
    line.startWidth = line.endWidth = width;
    line.startColor = line.endColor = color;
    line.material = material;
    marks_.emplace_back(&o);
    // At least one strip is kept even if maxMarks is zero or negative, so the one just created and
    // returned is never destroyed here.
    while (static_cast<int>(marks_.size()) > std::max(1, maxMarks)) {
        if (Object* old = marks_.front().get()) Destroy(old, 0);
        marks_.pop_front();
    }
    return &line;
}

void SkidMarks::FixedUpdate() {
    CarController* car = car_.get();
    if (!car) return;
    current_.resize(car->wheels.size());
    for (size_t i = 0; i < car->wheels.size(); ++i) {
        const WheelCollider* wheel = car->wheels[i].collider.get();
        WheelHit hit;
        if (!wheel || !wheel->GetGroundHit(hit) || wheel->slipSpeed() < minSlipSpeed) {
            current_[i] = nullptr;
            continue;
        }
        LineRenderer* line = current_[i].get();
        if (!line || line->positionCount() >= maxPoints) {
            const bool joined = line != nullptr;
            // Read before NewStrip, which may destroy this very strip. Starting the new strip at
            // this point leaves no gap between the two.
            const Vector3 last = joined ? line->GetPosition(line->positionCount() - 1) : Vector3(0);
            line = NewStrip();
            if (joined) line->positions.push_back(last);
            current_[i] = line;
        }
        const Vector3 p = hit.point + hit.normal * kLift;
        // The first point is always laid; later ones wait for 0.25 metres of movement, so 120
        // points cover at least 119 * 0.25 = 29.75 metres.
        if (line->positions.empty() || glm::length(p - line->positions.back()) >= kPointSpacing)
            line->positions.push_back(p);
    }
}

OUTSKIRTS_REGISTER_COMPONENT(SkidMarks);
