/*
 * Simulates particles on the CPU and lists the system in its RenderWorld while enabled. Update
 * passes the frame time to Simulate, which ages and moves the living particles, removes the
 * expired ones and then, if still playing, emits new ones through Emit and EmitOne. Stopping ends
 * only the emission, while pausing freezes the particles as well.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

OUTSKIRTS_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;

// Particles draw their own random numbers so that effects never shift the game's random stream.
float Uniform01(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, which a float holds exactly, and divides by 2^24, so the result can
    // be 0 but never reaches 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
}
}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Fields(FieldVisitor& f) {
    f("playOnAwake", playOnAwake)("looping", looping)("duration", duration)("emissionRate", emissionRate);
    f("startColor", startColor)("startSize", startSize)("startLifetime", startLifetime)("startSpeed", startSpeed);
    f("gravityModifier", gravityModifier)("maxParticles", maxParticles)("coneAngle", coneAngle)("fadeOut", fadeOut);
    f("endSizeScale", endSizeScale)("material", material);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { RenderWorld::Add(RenderWorld::Of(*this).particles, this); }
void ParticleSystem::OnDisable() { RenderWorld::Remove(RenderWorld::Of(*this).particles, this); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    // Calling Play on a paused system resumes it where it was; only a stopped or finished one
    // starts its duration again.
    if (!playing_) time_ = 0;
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    emitDebt_ = 0;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    static uint32_t seed = 12345u;
    // A direction inside the cone around forward, uniform over the cone's cap.
    const float angle = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Equal steps in the cosine cover equal areas of a sphere, so drawing the cosine evenly avoids
    // crowding at the axis. With coneAngle 25 it runs from 1 down to about 0.906; with 0 it is
    // always 1, straight ahead.
    const float cosT = 1 - Uniform01(seed) * (1 - std::cos(angle));
    // The max keeps a rounding error below zero from becoming NaN in the square root.
    const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    const float phi = Uniform01(seed) * 6.2831853f;
    const Vector3 local(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    Particle p;
    p.position = transform().position();
    p.velocity = transform().rotation() * local * startSpeed;
    // The lower limit keeps the division by lifetime in Simulate finite when startLifetime is zero
    // or negative.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.color = p.emittedColor = startColor;
    p.size = startSize;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0) return;
    const Vector3 gravity(0, -kGravity * gravityModifier, 0);
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already affects the movement of this same
        // step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = math::Clamp01(p.age / p.lifetime);
        p.color = p.emittedColor;
        // Computed from the emitted alpha each time; scaling the current alpha would compound the
        // fade from step to step.
        if (fadeOut) p.color.a = p.emittedColor.a * (1 - t);
        // Uses startSize as it is now, so unlike the colour, a change to it also reaches living
        // particles.
        p.size = startSize * math::Lerp(1.0f, endSizeScale, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Placed after the ageing loop so that the remaining particles of a stopped system still live
    // out their time.
    if (!playing_) return;
    time_ += dt;
    if (!looping && time_ > duration) {
        playing_ = false;
        return;
    }
    // Fractions carry over between steps: at 10 per second and 0.016 s, each step adds 0.16, the
    // seventh reaches 1.12, one particle is emitted and 0.12 remains. Particles refused at
    // maxParticles are already deducted, so they are not made up later.
    emitDebt_ += emissionRate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    Emit(n);
}
