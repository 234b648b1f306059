#pragma once
// Engine and skid sound on a vehicle's root: the engine loop's pitch follows the revolutions and
// its volume the throttle; the skid source's volume follows the wheels' slip.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioClip;
class AudioSource;
class CarController;
class Drivetrain;

class SoundController : public Component {
    OUTSKIRTS_COMPONENT(SoundController)
public:
    /// The engine loop.
    std::shared_ptr<AudioClip> engine;
    Ref<AudioSource> engineSource, skidSource;
    Ref<CarController> car;
    Ref<Drivetrain> drivetrain;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// Plays the engine loop.
    void StartEngine();
    /// Stops the engine loop.
    void StopEngine();
};
