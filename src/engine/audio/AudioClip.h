#pragma once
// Decoded sound: 16-bit samples in memory, mono or stereo, at the file's own rate.
//
//   assets      AudioClip::Load("engine.ogg") — a file under assets/sounds (or an absolute path);
//               a key without an ending tries ".wav", ".ogg" and ".mp3". A file that cannot be
//               decoded logs an error naming it and reads as a silent, empty clip (never throws)
//   files       FromFile / FromMemory: WAV, OGG (Vorbis) and MP3, decoded by libsndfile
//   generated   Create(name, samples, channels, frequency) from interleaved floats in -1..1
//   facts       channels / frequency / samples / length, GetData
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AudioClip {
public:
    /// The cache key it was loaded from ("" for clips made at run time).
    std::string key;
    /// Display name (the file's stem for decoded clips).
    std::string name;

    /// An empty, silent clip.
    AudioClip() = default;
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// A cached clip from assets/sounds (or an absolute path); broken files log and read silent.
    static std::shared_ptr<AudioClip> Load(const std::string& key);
    /// A clip from interleaved samples in -1..1 (`channels` 1 or 2); nullptr when they don't fit.
    static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& samples, int channels,
                                             int frequency);
    /// Decodes a file; nullptr and `error` (naming the file) when it cannot be decoded.
    static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string& error);
    /// Decodes a file's bytes; `source` names it in `error` and gives the clip its name.
    static std::shared_ptr<AudioClip> FromMemory(std::span<const uint8_t> bytes, const std::string& source,
                                                 std::string& error);
    /// Forgets cached clips no one else holds.
    static void UnloadUnused();

    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    /// Sample frames (one value per channel each).
    int samples() const { return static_cast<int>(pcm_.size() / static_cast<size_t>(channels_)); }
    /// Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    /// Interleaved samples in -1..1 from sample frame `offsetSamples` on; false when out of range.
    bool GetData(std::span<float> out, int offsetSamples) const;
    /// The interleaved 16-bit samples.
    const std::vector<int16_t>& pcm() const { return pcm_; }

private:
    friend class AudioDevice;
    static std::shared_ptr<AudioClip> Make(std::string name, int channels, int frequency, std::vector<int16_t> pcm);

    std::vector<int16_t> pcm_;
    int channels_ = 1;
    int frequency_ = 44100;
    // The device's copy, made on first play (main thread only).
    uint32_t deviceBuffer_ = 0;
    uint64_t deviceEpoch_ = 0;
};
