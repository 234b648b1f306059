#pragma once
// Internal to audio/: an AudioStream's source with its queue of buffers. Play queues silence;
// the pump then refills each buffer the device has finished with by calling the callback.
#include <array>
#include <atomic>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "engine/audio/detail/AlSource.h"

class StreamVoice {
public:
    static constexpr int kQueued = 3;

    StreamVoice(int channels, AudioReadCallback fill);
    ~StreamVoice();

    void Play();
    void Stop();
    bool playing() const;
    void Apply(const VoiceSettings& s);
    int channels() const { return channels_; }
    long filled() const { return filled_.load(); }

    /// Audio thread: refills the processed buffers and restarts the source after an underrun.
    void Refill();

private:
    void Upload(uint32_t buffer);

    const int channels_;
    const AudioReadCallback fill_;
    AlSource source_;
    VoiceSettings settings_;
    std::array<uint32_t, kQueued> buffers_{};
    std::vector<float> scratch_;  // audio thread only, sized once in Play
    int rate_ = 44100;
    std::atomic<long> filled_{0};
    bool playing_ = false;
};
