/*
 * Moves one bolt between its two positions and reports the change to the part it holds. PinAction
 * flips isTwisted immediately, while the mesh catches up in Update, so the part's judgement never
 * waits for the animation.
 */
#include "vehicles/Pin.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "vehicles/DetachablePart.h"

void Pin::Fields(FieldVisitor& f) {
    f("twistedPos", twistedPos)("untwistedPos", untwistedPos)("part", part)("isTwisted", isTwisted);
    f("pinSound", pinSound)("screwSeconds", screwSeconds)("turnsPerSecond", turnsPerSecond);
}

void Pin::Start() { transform().setLocalPosition(Target()); }

// The bolt travels at a steady pace and spins about its own axis while it does.
void Pin::Update() {
    if (!moving_) return;
    const Vector3 from = transform().localPosition();
    const Vector3 to = Target();
    // The pace comes from the full travel, not from what is left: at 0.35 seconds, a bolt reversed
    // halfway needs only 0.175 seconds to return.
    const float travel = math::Distance(twistedPos, untwistedPos);
    const float step = screwSeconds > 0 ? travel / screwSeconds * Time::deltaTime() : travel;
    const float left = math::Distance(from, to);
    // Snaps to the target when the next step would reach or pass it, which also keeps the division
    // by left below away from zero.
    if (left <= step || left < 1e-6f) {
        transform().setLocalPosition(to);
        moving_ = false;
        return;
    }
    transform().setLocalPosition(from + (to - from) * (step / left));
    // Loosening spins the other way; a full travel at the defaults makes 4 * 0.35 = 1.4 turns.
    const float spin = (isTwisted ? 1.0f : -1.0f) * 360 * turnsPerSecond * Time::deltaTime();
    transform().setLocalRotation(transform().localRotation() * math::AngleAxis(spin, Vector3(0, 1, 0)));
}

void Pin::PinAction() {
    DetachablePart* owner = part.get();
    if (!owner || !owner->isPurchased) return;
    TogglePinState();
    if (!owner->isDetaching) owner->StartCountdown();
    AudioSource::PlayClipAtPoint(pinSound, transform().position());
    // Comes after the toggle so that the part sees the bolt's new state.
    owner->CheckPins();
}

void Pin::TwistPin() {
    isTwisted = true;
    moving_ = true;
}

void Pin::ResetPin() {
    isTwisted = false;
    if (DetachablePart* owner = part.get()) {
        owner->isAttached = false;
        owner->isPinned = false;
    }
    moving_ = true;
}

void Pin::TogglePinState() {
    if (isTwisted)
        ResetPin();
    else
        TwistPin();
}

// Goes through the normal state change so that a loose bolt also clears the owner's flags, then
// cancels the motion that call started.
void Pin::AfterStart() {
    if (isTwisted)
        TwistPin();
    else
        ResetPin();
    transform().setLocalPosition(Target());
    moving_ = false;
}

OUTSKIRTS_REGISTER_COMPONENT(Pin);
