#pragma once
// A sound whose samples are made while it plays: the engine asks a callback for one buffer of
// AudioSystem::bufferLength() sample frames at a time, on the audio thread (with a loopback
// device: inside AudioSystem::Update). The callback must not touch scene objects; share data
// with it under a lock.
//
//   AudioStream s(2, [&](std::span<float> data, int channels) { ... fill data ... });
//   s.Play();            // silence is queued first, then the callback keeps the queue full
//   s.Stop();            // after Stop (or destruction) the callback is never called again
//
// `data` holds bufferLength() × channels interleaved floats, zeroed before each call.
#include <functional>
#include <memory>
#include <span>

#include "engine/audio/VoiceSettings.h"

class StreamVoice;
/// Fills one buffer of interleaved samples in -1..1; called on the audio thread.
using AudioReadCallback = std::function<void(std::span<float> data, int channels)>;

class AudioStream {
public:
    /// A stream of `channels` (1 or 2) channels whose samples `fill` makes.
    AudioStream(int channels, AudioReadCallback fill);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    /// Starts pulling buffers (no effect while playing).
    void Play();
    /// Stops and drops what is queued; returns after any running callback has finished.
    void Stop();
    bool isPlaying() const;
    /// Volume, pitch and placement (`loop` is ignored).
    void Apply(const VoiceSettings& settings);
    int channels() const;
    /// Buffers the callback has filled since the stream was made.
    long buffersFilled() const;

private:
    std::unique_ptr<StreamVoice> voice_;
};
