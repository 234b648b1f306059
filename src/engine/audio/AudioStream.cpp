/*
 * Forwards every call to one StreamVoice, owned for the stream's whole life, where the channel
 * clamp, the buffer queue and the stop logic live.
 */
#include "engine/audio/AudioStream.h"

#include "engine/audio/detail/StreamVoice.h"

AudioStream::AudioStream(int channels, AudioReadCallback fill)
    : voice_(std::make_unique<StreamVoice>(channels, std::move(fill))) {}

// Defined here because unique_ptr needs the complete StreamVoice type to delete it.
AudioStream::~AudioStream() = default;

void AudioStream::Play() { voice_->Play(); }
void AudioStream::Stop() { voice_->Stop(); }
bool AudioStream::isPlaying() const { return voice_->playing(); }
void AudioStream::Apply(const VoiceSettings& settings) { voice_->Apply(settings); }
int AudioStream::channels() const { return voice_->channels(); }
long AudioStream::buffersFilled() const { return voice_->filled(); }
