#pragma once
// The bed: standing at it shows the sleep hint, and "Action" sleeps until rested. The screen
// fades to black, the clock jumps on by the sleep's length (into the next day if it runs past
// midnight), energy is full again, the world is saved, and the screen fades back.
//
//   fields     saver, time (the clock), playerStats, sleepingTime (clock seconds), isSleeping
//   operation  Sleep (the jump itself)
#include "engine/core/Component.h"

class DayCycleManager;
class SaveLoadManager;
class PlayerStats;

class Bed : public Component {
    OUTSKIRTS_COMPONENT(Bed)
public:
    /// The world's saver (on "GameManager").
    Ref<SaveLoadManager> saver;
    Ref<DayCycleManager> time;
    /// Found on "Player" when the scene starts.
    Ref<PlayerStats> playerStats;
    float sleepingTime = 0;
    bool isSleeping = false;

    /// Clock seconds slept per missing tenth of energy; the black screen lasts an 80th of it.
    static constexpr float kSleepPerTenth = 80;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Sleeps until rested: moves the clock on, fills energy and saves.
    void Sleep();

private:
    Routine Sleeping();
    static bool IsPlayer(const Collider& other);
    void ShowHint(bool on);
};
