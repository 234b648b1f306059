/*
 * Plays one stream through a queue of OpenAL buffers that are used in turn. Play queues silence,
 * starts the source and joins the pump. From then on the pump calls Refill, which takes back each
 * played buffer, has the callback write scratch_ and queues the buffer again. Stop leaves the pump
 * before it frees the source and buffers.
 */
#include "engine/audio/detail/StreamVoice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <utility>

#include "engine/audio/detail/AudioDevice.h"
#include "engine/audio/detail/StreamPump.h"

StreamVoice::StreamVoice(int channels, AudioReadCallback fill)
    : channels_(std::clamp(channels, 1, 2)), fill_(std::move(fill)) {}

StreamVoice::~StreamVoice() { Stop(); }

void StreamVoice::Play() {
    if (playing()) return;
    AudioDevice* d = AudioDevice::Current();
    if (!d || !source_.Create()) return;
    rate_ = d->sampleRate();
    // At 44100 Hz, 735 stereo frames make 1470 floats; these zeros are the silence uploaded below.
    scratch_.assign(static_cast<size_t>(d->bufferLength() * channels_), 0.0f);
    for (uint32_t& b : buffers_) {
        b = d->CreateBuffer();
        Upload(b);
    }
    source_.Apply(settings_, channels_ == 2);
    alSourceQueueBuffers(source_.id(), kQueued, buffers_.data());
    alSourcePlay(source_.id());
    playing_ = true;
    // Comes last, because the audio thread may call Refill as soon as the voice is added.
    d->pump().Add(this);
}

void StreamVoice::Stop() {
    if (!playing_) return;
    playing_ = false;
    AudioDevice* d = AudioDevice::Current();
    if (!d || !source_.id()) return;  // its device closed and took the source and buffers along
    // Waits out a running Refill, which would otherwise lose its source and buffers midway.
    d->pump().Remove(this);
    source_.Destroy();
    for (uint32_t& b : buffers_) d->DeleteBuffer(std::exchange(b, 0));
}

void StreamVoice::Apply(const VoiceSettings& s) {
    // Kept for the next Play, as source_.Apply does nothing while no source is held.
    settings_ = s;
    source_.Apply(s, channels_ == 2);
}

// Turns false once the device has closed, though playing_ is still set, so Play can start again on
// a new device.
bool StreamVoice::playing() const { return playing_ && source_.id() != 0; }

void StreamVoice::Refill() {
    const uint32_t id = source_.id();
    ALint processed = 0;
    alGetSourcei(id, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(id, 1, &b);
        std::fill(scratch_.begin(), scratch_.end(), 0.0f);
        try {
            fill_(scratch_, channels_);
        } catch (...) {
            std::fill(scratch_.begin(), scratch_.end(), 0.0f);  // a failing callback plays silence
        }
        filled_.fetch_add(1);
        Upload(b);
        alSourceQueueBuffers(id, 1, &b);
    }
    ALint st = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &st);
    // A source that has played its whole queue stops by itself, so a late refill has to restart
    // it.
    if (st != AL_PLAYING) alSourcePlay(id);
}

void StreamVoice::Upload(uint32_t buffer) {
    const ALenum format = channels_ == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    alBufferData(buffer, format, scratch_.data(), static_cast<ALsizei>(scratch_.size() * sizeof(float)), rate_);
}
