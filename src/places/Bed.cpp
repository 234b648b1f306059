/*
 * Trigger callbacks show or hide the hint and watch for the button's release, which starts the
 * Sleeping routine. That routine fades to black, calls Sleep to change clock and energy and to
 * save, holds the black, then fades back. isSleeping stays set for the routine's run and keeps
 * OnTriggerStay from starting another.
 */
#include "places/Bed.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/SaveLoadManager.h"
#include "player/PlayerStats.h"
#include "world/DayCycleManager.h"

void Bed::Fields(FieldVisitor& f) {
    f("saver", saver)("time", time)("playerStats", playerStats)("sleepingTime", sleepingTime);
    f("isSleeping", isSleeping);
}

void Bed::Start() {
    if (Object* p = gameObject().scene().Find("Player")) playerStats = p->GetComponent<PlayerStats>();
}

bool Bed::IsPlayer(const Collider& other) {
    const Rigidbody* body = other.attachedRigidbody();
    const Object& o = body ? body->gameObject() : other.gameObject();
    return o.tag == "Player" || other.gameObject().tag == "Player";
}

void Bed::ShowHint(bool on) {
    if (PlayerStats* p = playerStats.get())
        if (Object* hint = p->sleepText.get()) hint->SetActive(on);
}

void Bed::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other)) ShowHint(true);
}

void Bed::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) ShowHint(false);
}

void Bed::OnTriggerStay(Collider& other) {
    if (!IsPlayer(other) || isSleeping || !Input::GetButtonUp("Action")) return;
    StartRoutine(Sleeping());
}

void Bed::Sleep() {
    PlayerStats& p = *playerStats;
    DayCycleManager& clock = *time;
    // At energy 40 this is (10 - 4) * 80 = 480 clock seconds; with 300 left in the cycle, the day
    // advances and the other 180 go to AddTime. Energy is refilled only after it has been read
    // here, and saving comes last so that it follows both changes.
    sleepingTime = (10 - p.energyLevel / 10) * kSleepPerTenth;
    const float rest = clock.cycleDuration - clock.time;
    if (sleepingTime > rest) {
        clock.NextDay();
        sleepingTime -= rest;
    }
    p.energyLevel = 100;
    clock.AddTime(sleepingTime);
    if (SaveLoadManager* s = saver.get()) s->Save();
}

Routine Bed::Sleeping() {
    isSleeping = true;
    Image* black = playerStats ? playerStats->blackScreen.get() : nullptr;
    Color opaque = black ? black->color : Color::Black();
    opaque.a = 1;
    Color clear = opaque;
    clear.a = 0;
    if (black) black->gameObject().SetActive(true);
    double start = Time::time();
    while (black && black->color.a < 1) {
        // k reaches 1 after 2.5 seconds, which brings the alpha to 1 and ends the loop. Without a
        // black screen the loop is skipped.
        const float k = math::Clamp01(static_cast<float>(Time::time() - start) * 0.4f);
        black->color = math::Lerp(black->color, opaque, k);
        co_await Wait::Frame();
    }
    // Sleep dereferences the clock and the stats unchecked, so this test has to stay in front of
    // it.
    if (saver && time && playerStats) Sleep();
    co_await Wait::Seconds(sleepingTime / kSleepPerTenth);
    start = Time::time();
    while (black && black->color.a > 0) {
        const float k = math::Clamp01(static_cast<float>(Time::time() - start) * 0.6f);
        black->color = math::Lerp(black->color, clear, k);
        co_await Wait::Frame();
    }
    isSleeping = false;
}

OUTSKIRTS_REGISTER_COMPONENT(Bed);
