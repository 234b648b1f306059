#pragma once
// The console's sound on its way to the speakers. The emulator plays one frame of 8-bit stereo
// into a bounded byte pipe on the main thread; the engine's audio thread pulls one buffer at a
// time from the pipe through the AudioSource on the same object, converted to floats at Gain.
// The pipe holds about two buffers: when frames come faster than buffers are played, whole
// frames are dropped (the delay stays short); when slower, a buffer is only partly filled.
//
//   DefaultAudioOutput   component: Gain; GetOutputSampleRate / GetSamplesAvailable / Play
//   PipeStream           the byte queue shared by the two threads, under one lock
//   OnAudioFilterRead    the audio thread's side (public so that tests can call it)
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "emulator/IAudioOutput.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DefaultAudioOutput : public Component, public emulator::IAudioOutput {
    OUTSKIRTS_COMPONENT(DefaultAudioOutput)
public:
    /// A first-in-first-out byte queue with a cap: a write while the queue holds MaxBufferLength
    /// bytes or more is dropped whole; otherwise it is appended whole (so the queue may pass the
    /// cap by less than one write). Reads take what is there.
    class PipeStream {
    public:
        /// Appends all of data, or nothing when the queue is at its cap; true when appended.
        bool Write(std::span<const std::uint8_t> data);
        /// Moves up to `count` bytes into buffer[offset...]; returns how many. Throws
        /// std::invalid_argument for a null buffer, a non-zero offset or a negative count.
        long Read(std::uint8_t* buffer, long bufferLength, long offset, long count);
        /// Bytes queued.
        long Length() const;

        long long MaxBufferLength = 8192;

    private:
        mutable std::mutex lock_;
        std::vector<std::uint8_t> ring_;  // grows on the main thread only
        std::size_t head_ = 0;            // next byte to read
        std::size_t size_ = 0;
    };

    /// Scale from a signed 8-bit sample to the engine's -1..1.
    float Gain = 0.05f;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

    int GetOutputSampleRate() override;
    int GetSamplesAvailable() override { return _samplesAvailable; }
    void Play(std::span<const std::uint8_t> data) override { _pipeStream.Write(data); }

    /// Fills one engine buffer from the pipe (audio thread); what the pipe cannot fill is left as is.
    void OnAudioFilterRead(std::span<float> data, int channels);
    PipeStream& pipe() { return _pipeStream; }

private:
    int _samplesAvailable = 0;
    PipeStream _pipeStream;
    std::vector<std::uint8_t> _buffer;  // the audio thread's, sized once
};
