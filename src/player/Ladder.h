#pragma once
// A ladder's trigger volume: holding forward inside it lifts the player.
#include "engine/core/Component.h"

class Ladder : public Component {
    OUTSKIRTS_COMPONENT(Ladder)
public:
    /// Upward speed the gains stop at. Without it the velocity grows by 1 m/s every step for as
    /// long as forward is held and the player leaves the top of a tall ladder like a rocket.
    float maxClimbSpeed = 4.5f;

    void Fields(FieldVisitor& f) override { f("maxClimbSpeed", maxClimbSpeed); }
    void OnTriggerStay(Collider& other) override;
};
