#pragma once
// The motorbike's kick starter, on the kick lever (a primary-button interactable): a click kicks
// the lever down and back, and each kick catches with the chance `startChance`, even on a
// running engine. A stalled or dry engine stops after 2 seconds.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "player/MouseButton0Interactable.h"

class AudioClip;
class AudioSource;
class Drivetrain;
class SoundController;

class BikeIgnition : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(BikeIgnition)
public:
    /// A gear in with the revolutions down at idle counts as a stall.
    bool disableEngineOnLowRPM = true;
    Ref<Drivetrain> car;
    Ref<AudioSource> engineSounds;
    /// A kick is under way.
    bool isStarting = false;
    Ref<SoundController> sounds;
    /// The engine runs.
    bool isStarted = false;
    /// Chance that a kick starts the engine, 0..1.
    float startChance = 0.5f;
    /// Lever travel about its local x axis, degrees.
    float angle = 0;
    std::shared_ptr<AudioClip> startSound, stopSound;
    /// Stall grace timer, seconds.
    float timer = 2;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    void PerformAction() override;

    /// Kicks, unless a kick is under way or the tank is dry.
    void Starting();
    void StartEngine();
    void StopEngine();

private:
    Routine Ignite();
    void SetLever(float travel);
};
