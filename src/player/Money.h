#pragma once
// A money note, next to an Item: its name shows the amount, and "Action" while carrying it
// puts the amount into the player's money and the note away.
#include <string>

#include "engine/core/Component.h"

class Item;

class Money : public Component {
    OUTSKIRTS_COMPONENT(Money)
public:
    Ref<Item> item;
    /// The amount, in whole money units.
    int count = 0;
    /// The item's display name at the first frame.
    std::string originalName;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
};
