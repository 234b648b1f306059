/*
 * Plays a clip on an OpenAL source that Start creates and Stop destroys. No playing flag is kept:
 * the source's own state answers, and ReleaseIfDone polls it to free a source whose sound has
 * ended.
 */
#include "engine/audio/detail/Voice.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/detail/AudioDevice.h"

bool Voice::Start(const std::shared_ptr<AudioClip>& clip, float offset, const VoiceSettings& s) {
    Stop();
    AudioDevice* d = AudioDevice::Current();
    const uint32_t buffer = d && clip ? d->BufferOf(*clip) : 0;
    if (!buffer || !source_.Create()) return false;
    // Set before Apply and setTime, which both read clip_: one for the channel count, the other
    // for the length.
    clip_ = clip;
    const uint32_t id = source_.id();
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(s);
    if (offset > 0) setTime(offset);
    alSourcePlay(id);
    return true;
}

void Voice::Stop() {
    source_.Destroy();
    clip_.reset();
}

void Voice::Pause() {
    if (playing()) alSourcePause(source_.id());
}

void Voice::Resume() {
    if (paused()) alSourcePlay(source_.id());
}

bool Voice::playing() const { return source_.state() == AL_PLAYING; }
bool Voice::paused() const { return source_.state() == AL_PAUSED; }

float Voice::time() const {
    const uint32_t id = source_.id();
    if (!id || !clip_) return 0;
    ALfloat t = 0;
    alGetSourcef(id, AL_SEC_OFFSET, &t);
    return t;
}

void Voice::setTime(float seconds) {
    const uint32_t id = source_.id();
    if (!id || !clip_) return;
    // One sample before the end: a 2 s clip at 1000 Hz clamps to 1.999 s, since OpenAL refuses an
    // offset past the data.
    const float last = std::max(0.0f, clip_->length() - 1.0f / static_cast<float>(clip_->frequency()));
    alSourcef(id, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, last));
}

void Voice::Apply(const VoiceSettings& s) const { source_.Apply(s, clip_ && clip_->channels() == 2); }

bool Voice::ReleaseIfDone() {
    const int st = source_.state();
    if (st == AL_PLAYING || st == AL_PAUSED) return false;
    Stop();
    return true;
}
