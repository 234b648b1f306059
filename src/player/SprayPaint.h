#pragma once
// A spray can, next to an Item. "Action" while carrying it takes the cap off and holds it before
// the view; then the primary button sprays (the interaction ray paints what it points at) until
// "Action" puts it down again or the can runs empty.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AudioClip;
class Item;
class ParticleSystem;

class SprayPaint : public Component {
    OUTSKIRTS_COMPONENT(SprayPaint)
public:
    Ref<Item> item;
    std::shared_ptr<AudioClip> capSfx;
    /// The hiss while spraying (played on the player's effects source).
    std::shared_ptr<AudioClip> spraySfx;
    /// Shown while the can is off.
    Ref<Object> cap;
    Ref<ParticleSystem> spray;
    bool isOn = false;
    /// The can's pose relative to the view while in use.
    Vector3 grabPosition{0};
    Vector3 grabRotation{0};
    Color color = Color::White();
    /// Paint left: 1 a full can.
    float level = 1;
    bool isEmpty = false;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// Tints the cap with `color` (a material named "Color RRGGBBAA") and the spray with it.
    void ChangeColor();
    /// The material name for a colour: "Color " and eight hexadecimal digits RRGGBBAA.
    static std::string ColorName(const Color& c);

private:
    void Toggle();
    void TurnOn();
    void TurnOff();
};
