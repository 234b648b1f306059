#pragma once
// A shopping bag: an item holding the names of other items, last in first out. While it is
// carried, each quick "Action" release takes the last one out (spawned through the item
// templates in front of the player, where it can be seen), the release after the last drops and
// removes the empty bag, and holding "Action" two seconds empties it all at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class SaveLoadManager;
class Item;

class Bag : public Component {
    OUTSKIRTS_COMPONENT(Bag)
public:
    /// The item template registry, found at the first frame on "GameManager".
    Ref<SaveLoadManager> manager;
    /// The bag's own item.
    Ref<Item> item;
    /// Template names of the contents; the last one comes out first.
    std::vector<std::string> items;
    /// When "Action" went down.
    float keyPressedTime = 0;
    /// How far in front of the view, and how far below it, an item taken out is put (metres).
    float dropDistance = 0.8f;
    float dropBelowEyes = 0.4f;
    /// Sideways room between items taken out one after another, so none starts inside the last.
    float dropSpacing = 0.3f;

    /// Seconds "Action" is held to empty the whole bag.
    static constexpr float kEmptyAllSeconds = 2;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

private:
    void Spawn(const std::string& name);
    void Discard();
    bool pressed_ = false;
    int spawned_ = 0;
};
