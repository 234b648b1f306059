#pragma once
// A hinged door (houses and shops). The primary button toggles it: a closed, locked door only
// rattles its lock; a closed, unlocked one swings open; an open one swings shut; a swinging one
// ignores the click. The door object turns about its own origin, so the scene puts that on the
// hinge.
//
//   fields     openAngle (the open door's absolute local angle), openSpeed (swings per second),
//              isLocked / isOpen / isMoving, autoClosedRotation, onX / onY / onZ (hinge axis,
//              the first set wins), closedAngle, effects, openSfx / closeSfx / lockSfx
//   operation  CheckDoor (PerformAction calls it; shops call it for their seller)
#include <memory>

#include "engine/core/Math.h"
#include "player/MouseButton0Interactable.h"

class AudioClip;
class AudioSource;

class SimpleDoor : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(SimpleDoor)
public:
    /// Degrees on the hinge axis of the open door (absolute, not an offset).
    float openAngle = 90;
    /// Fraction of a swing per second.
    float openSpeed = 2;
    bool isLocked = false;
    bool isOpen = false;
    bool isMoving = false;
    /// Takes closedAngle from the door's pose when the scene starts.
    bool autoClosedRotation = true;
    bool onX = false, onY = false, onZ = true;
    /// Local Euler angles of the closed door.
    Vector3 closedAngle{0};
    Ref<AudioSource> effects;
    std::shared_ptr<AudioClip> openSfx, closeSfx, lockSfx;

    void Fields(FieldVisitor& f) override;
    void Start() override;

    void PerformAction() override { CheckDoor(); }
    /// Toggles the door (see the header comment).
    void CheckDoor();

private:
    Routine Swing(bool opening);
    void Play(const std::shared_ptr<AudioClip>& clip);
    /// The hinge axis index (0..2), or -1 when no axis is set.
    int Axis() const;
};
