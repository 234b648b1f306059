#pragma once
// Footsteps while walking on the ground, a sound when jumping and one when landing.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioClip;
class AudioSource;
class GroundCheck;

class FirstPersonAudio : public Component {
    OUTSKIRTS_COMPONENT(FirstPersonAudio)
public:
    std::vector<std::shared_ptr<AudioClip>> footsteps;
    std::shared_ptr<AudioClip> jumpSound;
    std::shared_ptr<AudioClip> landSound;
    /// Metres walked between two steps (running takes longer strides).
    float stride = 1.6f;
    float volume = 0.6f;
    /// The feet probe.
    Ref<GroundCheck> groundCheck;
    /// Set by seats: no footsteps while seated.
    bool isSitting = false;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    /// The jump piece's Jumped event.
    void OnJumped();

    /// Steps played so far (tests).
    int stepsPlayed() const { return steps_; }

private:
    Ref<AudioSource> source_;
    Vector3 lastPosition_{0};
    float walked_ = 0;
    bool wasGrounded_ = true;
    int steps_ = 0;
};
