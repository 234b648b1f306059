#pragma once
// Procedural animation of a jointed figure whose limbs are child transforms. Gameplay sets
// named float parameters; one of them (`parameter`) picks the state: the state with the
// highest `threshold` not above the value (the lowest state below all thresholds). A state
// says how far the limbs swing, how fast the steps come and how much the body rises and rolls;
// the pose eases from one state to the next over `blendTime`.
//
//   scene file   {"type": "Animator", "parameter": "speed", "body": "bodyId",
//                 "states": [{"name": "Idle", "threshold": 0, "swing": 2, "stepRate": 0.3},
//                            {"name": "Walk", "threshold": 1, "swing": 30, "stepRate": 1, "bob": 0.04}],
//                 "limbs": [{"bone": "leftLegId", "phase": 0, "weight": 1}, ...]}
//   parameters   SetFloat / GetFloat
//   state        currentState / currentStateName
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

struct AnimatorState {
    std::string name;
    /// The state plays while the parameter is at least this (and below the next state's).
    float threshold = 0;
    /// Limb swing either side of the rest pose, degrees.
    float swing = 0;
    /// Full strides per second.
    float stepRate = 0;
    /// Body rise at each footfall, metres.
    float bob = 0;
    /// Body roll from side to side, degrees (weight shifting while stepping on the spot).
    float sway = 0;
    void Fields(FieldVisitor& f);
};

struct AnimatorLimb {
    Ref<Transform> bone;
    /// Offset in the stride, in cycles: 0.5 swings opposite to 0.
    float phase = 0;
    /// Share of the state's swing (arms swing less than legs).
    float weight = 1;
    /// Local axis the limb swings about.
    Vector3 axis{1, 0, 0};
    void Fields(FieldVisitor& f);
};

class Animator : public Component {
    OUTSKIRTS_COMPONENT(Animator)
public:
    /// The float parameter that chooses the state.
    std::string parameter = "speed";
    std::vector<AnimatorState> states;
    std::vector<AnimatorLimb> limbs;
    /// Rises, falls and rolls with the steps (optional).
    Ref<Transform> body;
    /// Seconds to ease into a new state's motion.
    float blendTime = 0.25f;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

    /// Sets a named parameter (a value that is not finite is logged and read as 0).
    void SetFloat(std::string_view name, float value);
    /// A named parameter's value; 0 when it was never set.
    float GetFloat(std::string_view name) const;
    /// The state the parameter picks now; nullptr without states.
    const AnimatorState* currentState() const;
    /// Its name, or "" without states.
    std::string currentStateName() const;
    /// Advances the stride by `dt` seconds and poses the limbs (Update calls it with the frame time).
    void Advance(float dt);

private:
    struct Parameter {
        std::string name;
        float value = 0;
    };
    std::vector<Parameter> parameters_;
    std::vector<Quaternion> restRotations_;
    Vector3 bodyRestPosition_{0};
    Quaternion bodyRestRotation_{1, 0, 0, 0};
    float phase_ = 0;  // cycles, kept in 0..1
    // the motion eased towards the current state's values
    float swing_ = 0, stepRate_ = 0, bob_ = 0, sway_ = 0;
};
