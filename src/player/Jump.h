#pragma once
// Jumping and the automatic step-up jump, after all other per-frame work.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Rigidbody;
class GroundCheck;

class Jump : public Component {
    OUTSKIRTS_COMPONENT(Jump)
public:
    float jumpStrength = 2;
    float autoJumpStrength = 2;
    /// Set by seats: no jumping while seated.
    bool isSitting = false;
    /// Under the feet: a manual jump needs ground here (or no probe at all).
    Ref<GroundCheck> groundCheck0;
    /// In front at shin height and at knee height: a step is ground at 1 but not at 2.
    Ref<GroundCheck> groundCheck1;
    Ref<GroundCheck> groundCheck2;
    /// Raised after either jump (the audio piece listens).
    std::vector<std::function<void()>> Jumped;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Rigidbody> rigidBody_;
};
