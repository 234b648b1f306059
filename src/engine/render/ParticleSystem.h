#pragma once
// Billboard particles: emitted from the object's position in a cone around its forward axis,
// moved by their speed and gravity, faded out over their lifetime. Simulated also headless
// (particleCount works in tests); drawn as camera-facing quads.
//
//   scene file   {"type": "ParticleSystem", "playOnAwake": true, "looping": true, "duration": 5,
//                 "emissionRate": 10, "startColor": "#FFFFFF", "startSize": 1, "startLifetime": 5,
//                 "startSpeed": 5, "gravityModifier": 0, "maxParticles": 1000, "coneAngle": 25,
//                 "fadeOut": true, "endSizeScale": 1, "material": {...}}
//   control      Play / Stop / Pause / Clear / Emit, isPlaying, particleCount
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class Material;

class ParticleSystem : public Component {
    OUTSKIRTS_COMPONENT(ParticleSystem)
public:
    bool playOnAwake = true;
    /// Keeps emitting after `duration` seconds.
    bool looping = true;
    float duration = 5;
    /// Particles per second while playing.
    float emissionRate = 10;
    Color startColor = Color::White();
    /// Width of a particle in metres.
    float startSize = 1;
    /// Seconds a particle lives.
    float startLifetime = 5;
    /// Metres per second at emission.
    float startSpeed = 5;
    /// Multiple of world gravity (9.81 m/s² down).
    float gravityModifier = 0;
    int maxParticles = 1000;
    /// Half-angle in degrees of the emission cone around the forward axis (0: a straight jet).
    float coneAngle = 25;
    /// Particles fade to transparent over their life.
    bool fadeOut = true;
    /// Size at the end of life, as a multiple of startSize.
    float endSizeScale = 1;
    /// Drawn with this material's texture and colour (nullptr: soft white round particles).
    std::shared_ptr<Material> material;

    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1;
        /// Colour now, and the start colour it had when emitted (later changes of startColor
        /// only reach new particles).
        Color color, emittedColor;
        float size = 1;
    };

    ParticleSystem();
    ~ParticleSystem() override;
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    /// Stops emitting; living particles finish unless `clear`.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    /// Emits `count` particles at once.
    void Emit(int count);
    /// Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Advances the simulation by `dt` seconds (Update does it with the frame time).
    void Simulate(float dt);

private:
    void EmitOne();
    std::vector<Particle> particles_;
    bool playing_ = false, paused_ = false;
    float time_ = 0, emitDebt_ = 0;
};
