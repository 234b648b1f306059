#pragma once
// Internal to audio/: the OpenAL device and context, the loopback renderer with its recording,
// the device copies of clips, the sources made on the device, and the stream pump.
//
// Every device gets a new epoch; handles made on an older device (a clip's buffer, a voice's
// source) compare epochs and count as absent, so nothing touches a closed device's ids.
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

class AudioClip;
class StreamPump;
struct ALCdevice_struct;
struct ALCcontext_struct;

class AudioDevice {
public:
    static constexpr int kDefaultRate = 44100;
    /// Stream buffers hold a 60th of a second: a source that makes one buffer per frame at the
    /// target frame rate (the console) then neither starves nor overflows.
    static int BufferLengthFor(int rate) { return rate / 60; }

    /// Opens a device: loopback when headless, else the named (or default) one, falling back to a
    /// silent loopback with one logged line. Becomes the current device.
    static std::unique_ptr<AudioDevice> Open(bool headless, const std::string& name);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The open device, or nullptr.
    static AudioDevice* Current();

    uint64_t epoch() const { return epoch_; }
    AudioDeviceKind kind() const { return kind_; }
    int sampleRate() const { return rate_; }
    /// Sample frames per stream buffer.
    int bufferLength() const { return BufferLengthFor(rate_); }
    StreamPump& pump() { return *pump_; }

    // ---- sources and buffers ------------------------------------------------------------
    /// A new source id (0 when none can be had).
    uint32_t CreateSource();
    void DeleteSource(uint32_t id);
    /// A new, empty buffer id (0 when none can be had).
    uint32_t CreateBuffer();
    void DeleteBuffer(uint32_t id);
    /// The device buffer holding `clip`'s samples, made on first use (0 for an empty clip).
    uint32_t BufferOf(AudioClip& clip);
    /// Deletes a clip's device copy if it belongs to the open device (any thread).
    static void ReleaseBuffer(AudioClip& clip);

    // ---- loopback ---------------------------------------------------------------------
    /// Renders `seconds` worth of samples, refilling streams after every buffer.
    void Render(double seconds);
    void StartRecording();
    std::vector<float> StopRecording();

private:
    AudioDevice() = default;
    bool OpenSpeakers(const std::string& name);
    bool OpenLoopback();
    void DeleteAll();

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    AudioDeviceKind kind_ = AudioDeviceKind::None;
    int rate_ = kDefaultRate;
    uint64_t epoch_ = 0;
    std::unique_ptr<StreamPump> pump_;
    std::mutex objectsMutex_;  // clips may be released on worker threads
    std::set<uint32_t> sources_, buffers_;
    double owedSamples_ = 0;
    std::vector<float> chunk_;
    bool recording_ = false;
    std::vector<float> recorded_;
};
