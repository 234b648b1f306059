#pragma once
// The loose form of a bolted part, next to its Item: AttachPart puts it on the mount `part`
// (the mount's zone calls it) and the item is gone.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioClip;
class DetachablePart;
class FirstPersonMovement;
class Item;

class AttachablePart : public Component {
    OUTSKIRTS_COMPONENT(AttachablePart)
public:
    Ref<Item> item;
    /// Found when the scene starts on "Player".
    Ref<FirstPersonMovement> player;
    /// The mount it is being fitted to.
    Ref<DetachablePart> part;
    /// Played when the part goes on.
    std::shared_ptr<AudioClip> assemble;
    /// The part's value in the vehicle market, money units.
    int price = 0;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;

    /// Shows the part on the mount (with this item's plate record, if both have plates) and
    /// destroys the item.
    void AttachPart();
};
