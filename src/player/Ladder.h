#pragma once
// A ladder's trigger volume: holding forward inside it lifts the player; climbing past the top
// steps the player off onto the landing at `topExit`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Ladder : public Component {
    OUTSKIRTS_COMPONENT(Ladder)
public:
    /// Upward speed the gains stop at. Without it the velocity grows by 1 m/s every step for as
    /// long as forward is held and the player leaves the top of a tall ladder like a rocket.
    float maxClimbSpeed = 4.5f;

    /// Where a player who climbs past the top stands (on the deck, clear of the ladder); unset:
    /// the climb just ends at the top of the volume.
    Ref<Transform> topExit;
    /// How far below the exit the feet may be when the player steps off: a step up, not a jump.
    float exitReach = 0.5f;

    void Fields(FieldVisitor& f) override {
        f("maxClimbSpeed", maxClimbSpeed)("topExit", topExit)("exitReach", exitReach);
    }
    void OnTriggerStay(Collider& other) override;
};
