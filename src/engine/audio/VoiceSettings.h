#pragma once
// How one playing sound is heard: what an AudioSource passes to its voices every frame.
#include "engine/core/Math.h"

struct VoiceSettings {
    /// Gain 0..1 (0 when muted).
    float volume = 1;
    /// Playback speed and pitch factor (> 0).
    float pitch = 1;
    bool loop = false;
    /// Placed in the world at `position` and fading from `minDistance` to `maxDistance` (3D),
    /// else heard the same everywhere (2D).
    bool spatial = false;
    Vector3 position{0};
    float minDistance = 1;
    float maxDistance = 500;
};
