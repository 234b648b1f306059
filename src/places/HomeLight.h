#pragma once
// A light switch: the primary button turns its lamp on or off, swaps the lamp's glowing
// material and flips the switch.
//
//   fields     spotLight, lightMesh, onMaterial / offMaterial, materialNumber (slot swapped),
//              oldButtonRotation / newButtonRotation (the switch off and on), effects, buttonSfx,
//              isOn, renderers (the lamp's renderer, taken when the scene starts)
//   operation  LightsAction (PerformAction)
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "player/MouseButton0Interactable.h"

class AudioClip;
class AudioSource;
class Material;
class MeshRenderer;

class HomeLight : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(HomeLight)
public:
    /// The lamp's light.
    Ref<Object> spotLight;
    Ref<MeshRenderer> lightMesh;
    std::shared_ptr<Material> onMaterial, offMaterial;
    /// The material slot of the lamp that glows.
    int materialNumber = 1;
    /// The switch's local Euler angles when off and when on.
    Vector3 oldButtonRotation{0}, newButtonRotation{0};
    Ref<AudioSource> effects;
    std::shared_ptr<AudioClip> buttonSfx;
    bool isOn = false;
    std::vector<Ref<MeshRenderer>> renderers;

    void Fields(FieldVisitor& f) override;
    void Start() override;

    void PerformAction() override { LightsAction(); }
    /// Toggles the lamp.
    void LightsAction();
};
