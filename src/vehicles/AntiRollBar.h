#pragma once
// An anti-roll bar between two wheels of one axle: a spring on the difference of their
// suspension compression, pushing the more compressed side down less and the other more.
//
// On a single-track vehicle (`keepUpright`) the bar is its balance aid instead: it rolls the
// body towards the lean that the turn asks for (upright when going straight), the way a rider
// does. A motorbike's bars are switched off while nobody is at it; `stand` (the side stand) is
// shown exactly while the bar is off, so a parked bike rests on it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Rigidbody;
class WheelCollider;

class AntiRollBar : public Component {
    OUTSKIRTS_COMPONENT(AntiRollBar)
public:
    /// The two wheels of the axle; for keepUpright, the front (steered) wheel and the rear one.
    Ref<WheelCollider> wheelL, wheelR;
    /// Newtons per metre of compression difference.
    float antiRoll = 5000;

    /// Balance a single-track vehicle instead of coupling two wheels.
    bool keepUpright = false;
    /// How fast the balance brings the lean to the wanted one, per second.
    float uprightFrequency = 4;
    /// Share of the roll-rate difference taken out each step, 0..1.
    float uprightDamping = 0.5f;
    /// The most the rider leans into a turn, degrees.
    float maxLean = 40;
    /// Side stand, down while the bar is off.
    Ref<Object> stand;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// The lean the balance aims at now, degrees (positive leans right).
    float TargetLean() const;
    /// The body's current lean, degrees (positive leans right).
    float Lean() const;

private:
    void CoupleWheels(Rigidbody& body);
    void Balance(Rigidbody& body);
    void ShowStand(bool down);
    Ref<Rigidbody> body_;
};
