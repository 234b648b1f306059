#pragma once
// Internal to audio/: one OpenAL source of the open device, and how VoiceSettings map onto it.
// The world is left-handed (Z forward) and OpenAL right-handed (-Z forward): z is mirrored.
#include <cstdint>

#include "engine/audio/VoiceSettings.h"

class AlSource {
public:
    AlSource() = default;
    ~AlSource();
    AlSource(const AlSource&) = delete;
    AlSource& operator=(const AlSource&) = delete;

    /// Makes a source on the open device (replacing any held one); false when none can be had.
    bool Create();
    void Destroy();
    /// The source id, or 0 when none is held or its device has closed.
    uint32_t id() const;
    /// Gain, pitch, looping and placement; `stereo` sources play their channels straight in 2D.
    void Apply(const VoiceSettings& s, bool stereo) const;
    /// AL_PLAYING, AL_PAUSED, AL_STOPPED or AL_INITIAL; AL_STOPPED when no source is held.
    int state() const;

    /// An OpenAL position or direction for a world one.
    static Vector3 ToAl(const Vector3& v) { return {v.x, v.y, -v.z}; }

private:
    uint32_t id_ = 0;
    uint64_t epoch_ = 0;
};
