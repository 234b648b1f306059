#pragma once
// The waste bin (a trigger volume): an item dropped into it is gone; one still in the player's
// hands (its body kinematic) is left alone.
#include "engine/core/Component.h"

class TrashCan : public Component {
    OUTSKIRTS_COMPONENT(TrashCan)
public:
    void OnTriggerStay(Collider& other) override;
};
