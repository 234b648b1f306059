/*
 * Plays footsteps by distance walked, plus jump and landing sounds, through one audio source.
 * Update compares position and ground contact with the previous frame, while jumps arrive through
 * a callback that Awake registers.
 */
#include "player/FirstPersonAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "player/GroundCheck.h"
#include "player/Jump.h"

void FirstPersonAudio::Fields(FieldVisitor& f) {
    f("footsteps", footsteps)("jumpSound", jumpSound)("landSound", landSound)("stride", stride);
    f("volume", volume)("groundCheck", groundCheck)("isSitting", isSitting);
}

void FirstPersonAudio::Awake() {
    source_ = GetComponent<AudioSource>();
    if (!source_) source_ = &gameObject().AddComponent<AudioSource>();
    source_->playOnAwake = false;
    lastPosition_ = transform().position();
    if (auto* jump = GetComponent<Jump>()) {
        // The callback holds a Ref and tests it, since Jump may outlive this component.
        Ref<FirstPersonAudio> self = this;
        jump->Jumped.push_back([self] {
            if (self) self->OnJumped();
        });
    }
}

void FirstPersonAudio::OnJumped() {
    if (source_ && jumpSound) source_->PlayOneShot(jumpSound, volume);
}

void FirstPersonAudio::Update() {
    const Vector3 p = transform().position();
    const Vector3 d = p - lastPosition_;
    // Updated before any return, so movement while seated or airborne is not counted later as one
    // large step.
    lastPosition_ = p;
    // Without a ground check the player counts as grounded.
    const bool grounded = !groundCheck || groundCheck->isGrounded();
    if (grounded && !wasGrounded_ && source_ && landSound) source_->PlayOneShot(landSound, volume);
    wasGrounded_ = grounded;
    if (isSitting || !grounded) {
        walked_ = 0;
        return;
    }
    // Height is left out, so on slopes and stairs only the level distance counts.
    walked_ += glm::length(Vector3(d.x, 0, d.z));
    if (walked_ < stride || footsteps.empty()) return;
    // Starts again from zero rather than carrying the excess over, so a long frame gives one step
    // at most.
    walked_ = 0;
    const auto& clip = footsteps[static_cast<size_t>(Random::Range(0, static_cast<int>(footsteps.size())))];
    if (source_ && clip) source_->PlayOneShot(clip, volume * Random::Range(0.8f, 1.0f));
    ++steps_;
}

OUTSKIRTS_REGISTER_COMPONENT(FirstPersonAudio);
