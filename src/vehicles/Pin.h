#pragma once
// One bolt of a bolted part, on layer 11 where the wrench's ray finds it. Tight or loose; the
// bolt's mesh screws in towards twistedPos or out towards untwistedPos over a short moment.
//
//   wrench     PinAction (the interaction ray, primary button released with the wrench)
//   state      TwistPin, ResetPin, TogglePinState, AfterStart (snap to the saved isTwisted)
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "player/WrenchInteractable.h"

class AudioClip;
class DetachablePart;

class Pin : public WrenchInteractable {
    OUTSKIRTS_COMPONENT(Pin)
public:
    /// Local positions of the bolt screwed in and screwed out.
    Vector3 twistedPos{0};
    Vector3 untwistedPos{0};
    /// The owning part; set by the part when it is created.
    Ref<DetachablePart> part;
    /// Tight (saved).
    bool isTwisted = false;
    std::shared_ptr<AudioClip> pinSound;
    /// Seconds a bolt takes to screw fully in or out, and its turns per second meanwhile.
    float screwSeconds = 0.35f;
    float turnsPerSecond = 4;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// Turns the bolt if the vehicle is owned, starts the part's countdown if none ran yet and
    /// lets the part judge its bolts.
    void PinAction() override;
    /// Tight: screws the bolt in.
    void TwistPin();
    /// Loose: screws it out; the part counts as neither pinned nor attached.
    void ResetPin();
    /// Loosens a tight bolt, tightens a loose one.
    void TogglePinState();
    /// Puts the bolt where its isTwisted says at once (after the save loader set the flag).
    void AfterStart();

private:
    Vector3 Target() const { return isTwisted ? twistedPos : untwistedPos; }
    bool moving_ = false;
};
