/*
 * Poses a jointed figure from sine waves that share one stride phase. Awake records the rest pose,
 * SetFloat stores the parameters that currentState reads, and each Advance eases the motion values
 * towards the chosen state, moves the phase on and writes the limbs and body. Awake has to run
 * before Advance, because every pose is built on the recorded rest rotations.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

void AnimatorState::Fields(FieldVisitor& f) {
    f("name", name)("threshold", threshold)("swing", swing)("stepRate", stepRate)("bob", bob)("sway", sway);
}

void AnimatorLimb::Fields(FieldVisitor& f) { f("bone", bone)("phase", phase)("weight", weight)("axis", axis); }

void Animator::Fields(FieldVisitor& f) {
    f("parameter", parameter)("states", states)("limbs", limbs)("body", body)("blendTime", blendTime);
}

void Animator::Awake() {
    restRotations_.clear();
    // A limb without a bone still gets an entry, so that restRotations_[i] keeps belonging to
    // limbs[i].
    for (const AnimatorLimb& l : limbs) restRotations_.push_back(l.bone ? l.bone->localRotation() : Quaternion{});
    if (Transform* b = body.get()) {
        bodyRestPosition_ = b->localPosition();
        bodyRestRotation_ = b->localRotation();
    }
    if (states.empty()) Log::Warning("Animator on {}: no states, the figure keeps its rest pose", gameObject().name);
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Animator on {}: parameter \"{}\" set to a value that is not a number; using 0", gameObject().name,
                   name);
        value = 0;
    }
    for (Parameter& p : parameters_)
        if (p.name == name) {
            p.value = value;
            return;
        }
    parameters_.push_back({std::string(name), value});
}

float Animator::GetFloat(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return p.value;
    return 0;
}

const AnimatorState* Animator::currentState() const {
    if (states.empty()) return nullptr;
    const float v = GetFloat(parameter);
    const AnimatorState* best = nullptr;
    const AnimatorState* lowest = &states.front();
    for (const AnimatorState& s : states) {
        if (s.threshold < lowest->threshold) lowest = &s;
        // With thresholds 0 and 1, a value of 0.5 picks the first state and 1 the second; at -1
        // nothing qualifies and the lowest state is returned. The strict comparison lets the
        // earlier of two equal thresholds win.
        if (s.threshold <= v && (!best || s.threshold > best->threshold)) best = &s;
    }
    return best ? best : lowest;
}

std::string Animator::currentStateName() const {
    const AnimatorState* s = currentState();
    return s ? s->name : std::string();
}

void Animator::Advance(float dt) {
    const AnimatorState* s = currentState();
    if (!s || !(dt > 0)) return;
    // Easing by a share of the remaining gap that depends only on time keeps it frame-rate free.
    const float k = blendTime > 0 ? 1 - std::exp(-dt / blendTime) : 1;
    swing_ += (s->swing - swing_) * k;
    stepRate_ += (s->stepRate - stepRate_) * k;
    bob_ += (s->bob - bob_) * k;
    sway_ += (s->sway - sway_) * k;
    // Whole cycles can be dropped because the sine repeats: 0.9 plus a step of 0.2 becomes 0.1.
    phase_ = std::fmod(phase_ + stepRate_ * dt, 1.0f);
    // A NaN here would stay in every later phase, so the stride restarts instead.
    if (!std::isfinite(phase_)) phase_ = 0;

    constexpr float kTurn = 6.2831853f;
    // Limbs added after Awake have no rest rotation and are left alone.
    for (size_t i = 0; i < limbs.size() && i < restRotations_.size(); ++i) {
        Transform* bone = limbs[i].bone.get();
        if (!bone) continue;
        // At phase 0.25 with swing 30 and weight 1 the limb is at +30 degrees; a limb offset by
        // 0.5 is at -30.
        const float a = std::sin(kTurn * (phase_ + limbs[i].phase)) * swing_ * limbs[i].weight;
        // Starting from the rest rotation each time, not from the current one, keeps the swing
        // from adding up over frames.
        bone->setLocalRotation(restRotations_[i] * math::AngleAxis(a, limbs[i].axis));
    }
    if (Transform* b = body.get()) {
        const float stride = std::sin(kTurn * phase_);
        // Two footfalls per stride: the body is highest while one leg passes the other.
        b->setLocalPosition(bodyRestPosition_ + Vector3(0, bob_ * std::abs(std::cos(kTurn * phase_)), 0));
        b->setLocalRotation(bodyRestRotation_ * math::AngleAxis(stride * sway_, math::kForward));
    }
}

OUTSKIRTS_REGISTER_COMPONENT(Animator);
