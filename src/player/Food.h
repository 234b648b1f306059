#pragma once
// Food, drinks and jars, next to an Item: "Action" while carrying eats or drinks it (needs of
// the player go up), after which food is gone and a jar stays as an empty jar. Food ages while
// it is out of the fridge and cannot be consumed once rotten.
#include <memory>
#include <string>

#include "engine/core/Component.h"

class AudioClip;
class Item;

class Food : public Component {
    OUTSKIRTS_COMPONENT(Food)
public:
    bool isEated = false;
    /// A container that stays after consumption.
    bool isJar = false;
    /// Drunk: adds to thirst and bladder instead of hunger.
    bool isDrink = false;
    /// Hunger (food) or thirst and bladder (drink) added.
    float saturation = 0;
    /// Thirst taken away by eating.
    float foodDryness = 0;
    float energy = 0;
    float drunkLevel = 0;
    std::shared_ptr<AudioClip> eatingSound;
    /// Freshness: 1 fresh, rotten at 0.001 and below.
    float expiryLevel = 1;
    /// Freshness lost per second outside the fridge.
    float expirySpeed = 0.005f;
    /// Set by the fridge: no ageing.
    bool inFridge = false;
    bool isRotten = false;
    /// The item's display name at the first frame, before any suffix.
    std::string originalName;
    /// Name suffixes in the stored language.
    std::string empty, full, rotten;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Consume();
    Item* item() const { return item_.get(); }
    Ref<Item> item_;
};
