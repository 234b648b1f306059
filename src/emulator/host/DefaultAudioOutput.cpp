/*
 * Carries console sound from the emulator to the engine's audio callback through a ring buffer
 * guarded by one lock. Awake sets the queue cap and the scratch buffer from the engine's buffer
 * length before it installs the callback, which depends on both. Each callback drains at most one
 * buffer of bytes and turns them into scaled floats.
 */
#include "emulator/host/DefaultAudioOutput.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

bool DefaultAudioOutput::PipeStream::Write(std::span<const std::uint8_t> data) {
    std::lock_guard guard(lock_);
    // The cap is tested before the append: with a cap of 4096, a queue of 4095 bytes still takes a
    // whole write, and one of 4096 takes nothing.
    if (static_cast<long long>(size_) >= MaxBufferLength) return false;
    if (size_ + data.size() > ring_.size()) {  // grow, keeping the queue in order from index 0
        // Doubling keeps regrowth rare, and the second term covers an empty ring or a large write:
        // 1500 bytes into an empty ring make it 1500 long, and 1500 more make it 3000.
        std::vector<std::uint8_t> grown(std::max(2 * ring_.size(), size_ + data.size()));
        for (std::size_t i = 0; i < size_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
        ring_.swap(grown);
        head_ = 0;
    }
    for (std::size_t i = 0; i < data.size(); ++i) ring_[(head_ + size_ + i) % ring_.size()] = data[i];
    size_ += data.size();
    return true;
}

long DefaultAudioOutput::PipeStream::Read(std::uint8_t* buffer, long bufferLength, long offset, long count) {
    if (!buffer) throw std::invalid_argument("Buffer is null");
    if (offset < 0 || count < 0) throw std::invalid_argument("offset or count is negative. (offset)");
    if (offset + count > bufferLength)
        throw std::invalid_argument("The sum of offset and count is greater than the buffer length. ");
    if (offset != 0) throw std::invalid_argument("Offsets with value of non-zero are not supported");
    std::lock_guard guard(lock_);
    const std::size_t n = std::min(size_, static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < n; ++i) buffer[i] = ring_[(head_ + i) % ring_.size()];
    // Until the first write the ring has size 0, so without this test the modulo would divide by
    // zero.
    if (n > 0) head_ = (head_ + n) % ring_.size();
    size_ -= n;
    return static_cast<long>(n);
}

long DefaultAudioOutput::PipeStream::Length() const {
    std::lock_guard guard(lock_);
    return static_cast<long>(size_);
}

void DefaultAudioOutput::Fields(FieldVisitor& f) { f("Gain", Gain); }

void DefaultAudioOutput::Awake() {
    _samplesAvailable = AudioSystem::bufferLength();
    // One engine buffer is 2 bytes per sample pair, so 1024 samples give a 2048-byte buffer and a
    // 4096-byte cap.
    _pipeStream.MaxBufferLength = 4LL * _samplesAvailable;
    _buffer.assign(static_cast<std::size_t>(2 * _samplesAvailable), 0);
    if (auto* source = GetComponent<AudioSource>())
        source->SetReadCallback([this](std::span<float> data, int channels) { OnAudioFilterRead(data, channels); });
}

void DefaultAudioOutput::OnDestroy() {
    // The callback points here: end it (Stop waits for a running one) before this goes.
    if (auto* source = GetComponent<AudioSource>()) source->SetReadCallback(nullptr);
}

int DefaultAudioOutput::GetOutputSampleRate() { return AudioSystem::outputSampleRate(); }

void DefaultAudioOutput::OnAudioFilterRead(std::span<float> data, int channels) {
    // The scratch buffer is sized once in Awake, so a callback of another shape is left untouched
    // and the queue unread.
    if (data.size() != _buffer.size() || channels != 2) {
        Log::Warning("Does DSPBufferSize or speakerMode changed? Audio disabled.");
        return;
    }
    const long read =
        _pipeStream.Read(_buffer.data(), static_cast<long>(_buffer.size()), 0, static_cast<long>(_buffer.size()));
    // The bytes are reread as signed: 0xFF is -1, and at a Gain of 0.05 a byte of 127 becomes
    // 0.05.
    for (long i = 0; i < read; ++i)
        data[static_cast<std::size_t>(i)] = Gain * static_cast<std::int8_t>(_buffer[i]) / 127.0f;
}

OUTSKIRTS_REGISTER_COMPONENT(DefaultAudioOutput);
