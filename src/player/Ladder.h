#pragma once
// A ladder's trigger volume: holding forward inside it lifts the player.
#include "engine/core/Component.h"

class Ladder : public Component {
    OUTSKIRTS_COMPONENT(Ladder)
public:
    void OnTriggerStay(Collider& other) override;
};
