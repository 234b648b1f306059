#pragma once
// Internal to audio/: one clip playing on one source. The source is held only while the voice
// plays or is paused, so idle AudioSources cost no device sources.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AlSource.h"

class Voice {
public:
    /// One-shots keep the volume factor they were started with.
    float volumeScale = 1;

    /// Plays `clip` from `offset` seconds; false (and silent) without a device or samples.
    bool Start(const std::shared_ptr<AudioClip>& clip, float offset, const VoiceSettings& s);
    void Stop();
    void Pause();
    void Resume();
    bool playing() const;
    bool paused() const;
    /// Seconds into the clip (0 when stopped).
    float time() const;
    void setTime(float seconds);
    void Apply(const VoiceSettings& s) const;
    /// The clip it plays or holds paused (nullptr once stopped and released).
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Gives the source back once the sound has ended; true when the voice is idle.
    bool ReleaseIfDone();

private:
    AlSource source_;
    std::shared_ptr<AudioClip> clip_;
};
