#pragma once
// A battery lamp, next to an Item. "Action" while carrying it switches it on and holds it before
// the view (the hands stay free for carrying); "Action" again switches it off and puts it down.
// The battery lasts 1000 seconds of light; a flat one switches the lamp off and drops it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AudioClip;
class Item;
class Light;

class FlashLight : public Component {
    OUTSKIRTS_COMPONENT(FlashLight)
public:
    Ref<Item> item;
    std::shared_ptr<AudioClip> buttonSfx;
    Ref<Light> flashLight;
    /// Battery charge, 100 full.
    float bataryLevel = 100;
    bool isOn = false;
    /// The lamp's pose relative to the view while switched on.
    Vector3 grabPosition{0};
    Vector3 grabRotation{0};

    /// Battery used per second of light.
    static constexpr float kDrainPerSecond = 0.1f;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

private:
    void SwitchOn();
    void SwitchOff();
};
