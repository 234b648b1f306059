/*
 * Holds one OpenAL source together with the epoch of the device it was made on. Its methods reach
 * the source through id(), which yields 0 once that device has closed or been replaced. Apply and
 * Destroy then skip their OpenAL calls, and state() reports AL_STOPPED.
 */
#include "engine/audio/detail/AlSource.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/detail/AudioDevice.h"

AlSource::~AlSource() { Destroy(); }

bool AlSource::Create() {
    Destroy();
    AudioDevice* d = AudioDevice::Current();
    if (!d) return false;
    id_ = d->CreateSource();
    epoch_ = d->epoch();
    return id_ != 0;
}

void AlSource::Destroy() {
    if (const uint32_t id = this->id()) {
        alSourceStop(id);
        // Detaches the buffers, which OpenAL refuses to delete while a source still uses them.
        alSourcei(id, AL_BUFFER, 0);
        AudioDevice::Current()->DeleteSource(id);
    }
    id_ = 0;
}

uint32_t AlSource::id() const {
    if (!id_) return 0;
    AudioDevice* d = AudioDevice::Current();
    return d && d->epoch() == epoch_ ? id_ : 0;
}

void AlSource::Apply(const VoiceSettings& s, bool stereo) const {
    const uint32_t id = this->id();
    if (!id) return;
    alSourcef(id, AL_GAIN, std::clamp(s.volume, 0.0f, 1.0f));
    alSourcef(id, AL_PITCH, std::clamp(s.pitch, 0.01f, 16.0f));
    alSourcei(id, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A 2D sound sits on the listener: relative position 0 and, below, rolloff 0, so distance has
    // no effect.
    alSourcei(id, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    alSourcei(id, AL_SOURCE_SPATIALIZE_SOFT, s.spatial ? AL_TRUE : AL_FALSE);
    alSourcei(id, AL_DIRECT_CHANNELS_SOFT, !s.spatial && stereo ? AL_TRUE : AL_FALSE);
    const Vector3 p = s.spatial ? ToAl(s.position) : Vector3(0);
    alSource3f(id, AL_POSITION, p.x, p.y, p.z);
    // Keeps 0 < reference <= maximum: a minDistance of 0 becomes 0.001, and 10 with a maxDistance
    // of 5 gives 10 for both.
    const float reference = std::max(s.minDistance, 0.001f);
    alSourcef(id, AL_REFERENCE_DISTANCE, reference);
    alSourcef(id, AL_MAX_DISTANCE, std::max(s.maxDistance, reference));
    alSourcef(id, AL_ROLLOFF_FACTOR, s.spatial ? 1.0f : 0.0f);
}

int AlSource::state() const {
    const uint32_t id = this->id();
    if (!id) return AL_STOPPED;
    ALint st = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &st);
    return st;
}
