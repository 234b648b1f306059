/*
 * CheckDoor is the one entry point: it refuses or starts Swing, which turns the door about a
 * single local axis between closedAngle and openAngle. isMoving blocks further calls during the
 * swing, and isOpen changes only once it has ended.
 */
#include "places/SimpleDoor.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

void SimpleDoor::Fields(FieldVisitor& f) {
    f("openAngle", openAngle)("openSpeed", openSpeed)("isLocked", isLocked)("isOpen", isOpen)("isMoving", isMoving);
    f("autoClosedRotation", autoClosedRotation)("onX", onX)("onY", onY)("onZ", onZ)("closedAngle", closedAngle);
    f("effects", effects)("openSfx", openSfx)("closeSfx", closeSfx)("lockSfx", lockSfx);
}

void SimpleDoor::Start() {
    // Without this flag the stored closedAngle is used as it is.
    if (autoClosedRotation) closedAngle = transform().localEulerAngles();
    if (Axis() < 0)
        Log::Error("SimpleDoor {}: no hinge axis (onX, onY, onZ all off); it toggles without moving",
                   gameObject().name);
}

// The first flag set wins, in the order x, y, z; the result also indexes the Euler vector.
int SimpleDoor::Axis() const { return onX ? 0 : onY ? 1 : onZ ? 2 : -1; }

void SimpleDoor::Play(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* s = effects.get(); s && clip) s->PlayOneShot(clip);
}

void SimpleDoor::CheckDoor() {
    if (isMoving) return;
    // The lock only stops opening, so a locked door that stands open can still be shut.
    if (!isOpen && isLocked) {
        Play(lockSfx);
        return;
    }
    StartRoutine(Swing(!isOpen));
}

Routine SimpleDoor::Swing(bool opening) {
    Play(opening ? openSfx : closeSfx);
    isMoving = true;
    const int axis = Axis();
    // Read back from a pose, the closed angle may be 270 for an open angle of 0: swing the short way.
    const float closed = axis < 0 ? 0 : openAngle + math::DeltaAngle(openAngle, closedAngle[axis]);
    const float from = axis < 0 ? 0 : opening ? closed : openAngle;
    const float to = axis < 0 ? 0 : opening ? openAngle : closed;
    float t = 0;
    while (true) {
        // Read before t advances, so the end pose is written before the loop stops. At openSpeed 2
        // a swing takes about half a second; openSpeed must be positive, or t never reaches 1 and
        // isMoving stays set.
        const bool done = t >= 1;
        t += Time::deltaTime() * openSpeed;
        if (axis >= 0) {
            Vector3 e = closedAngle;
            e[axis] = from + math::Clamp01(t) * (to - from);
            transform().setLocalEulerAngles(e);
        }
        if (done) break;
        co_await Wait::Frame();
    }
    isMoving = false;
    isOpen = !isOpen;
}

OUTSKIRTS_REGISTER_COMPONENT(SimpleDoor);
