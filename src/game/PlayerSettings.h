#pragma once
// The player's own settings in the pause menu, kept in the preference store:
//
//   "FieldOfView"    float, 60..100 degrees (default 60): the first-person camera's view
//   "InvertMouseY"   int 0/1 (default 0): pushing the mouse forward looks down
//   "MasterVolume", "MusicVolume", "EffectsVolume"   floats 0..1 (default 1)
//
// Applied when the game scene starts and whenever a control changes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Slider;
class Toggle;

class PlayerSettings : public Component {
    OUTSKIRTS_COMPONENT(PlayerSettings)
public:
    Ref<Slider> fieldOfViewSlider;
    Ref<Toggle> invertMouseYToggle;
    Ref<Slider> masterVolumeSlider;
    Ref<Slider> musicVolumeSlider;
    Ref<Slider> effectsVolumeSlider;

    static constexpr float kMinFieldOfView = 60, kMaxFieldOfView = 100, kDefaultFieldOfView = 60;

    void Fields(FieldVisitor& f) override;
    void Start() override;

    /// Applies the stored settings to the player, the camera and the sound.
    static void ApplyStored(Scene& scene);

private:
    void Changed();
};
