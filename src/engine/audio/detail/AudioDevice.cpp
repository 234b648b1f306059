/*
 * Opens an OpenAL device and context, tracks the sources and buffers made on them, and renders
 * loopback sound. Open tries the speakers unless headless, then loopback, and publishes the result
 * as gCurrent even when neither opened; without a context, new sources and buffers come back as 0.
 * Each device takes a fresh epoch, which clips and sources compare before using an id.
 * gCurrentMutex guards the current pointer and objectsMutex_ the id sets; where both are held,
 * gCurrentMutex is taken first. The caller owns the device, whose destructor ends refilling before
 * it frees OpenAL objects.
 */
#include "engine/audio/detail/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/StreamPump.h"
#include "engine/core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>

namespace {
std::mutex gCurrentMutex;  // guards gCurrent against clips released on worker threads
AudioDevice* gCurrent = nullptr;
// Incremented before use, so the first device gets 1 and an epoch of 0 matches no opened device.
uint64_t gLastEpoch = 0;

// OpenAL Soft's own log repeats what we log once; a developer can still ask for it.
void QuietOpenAlLog() { setenv("ALSOFT_LOGLEVEL", "0", 0); }

// Without a sound card, ALSA writes a screenful to stderr while OpenAL probes it; our one logged
// line says it all. OpenAL loads the same libasound, so its error handler is ours to replace.
void NoAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The handle stays open, which keeps the library loaded with the replaced handler in it.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(NoAlsaMessage);
}

// Key and value pairs ended by a 0. A loopback context must also name its channel layout and
// sample type, and these have to match the stereo floats Render reads.
std::vector<ALCint> ContextAttributes(bool loopback) {
    std::vector<ALCint> a = {ALC_FREQUENCY, AudioDevice::kDefaultRate, ALC_MONO_SOURCES, 512, ALC_STEREO_SOURCES, 64};
    if (loopback) {
        a.insert(a.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                           ALC_HRTF_SOFT, ALC_FALSE});
    }
    a.push_back(0);
    return a;
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(bool headless, const std::string& name) {
    QuietOpenAlLog();
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    if (!headless) QuietAlsa();
    const bool speakers = !headless && d->OpenSpeakers(name);
    if (!headless && !speakers)
        Log::Warning("No sound device could be opened ({}): the game runs without sound",
                     name.empty() ? "the default device" : name);
    // The order of the conditions matters: OpenLoopback runs whenever the speakers aren't open,
    // and the warning is left to headless runs because the other case was logged above.
    if (!speakers && !d->OpenLoopback() && headless) Log::Warning("Audio is off: no loopback device");
    // Epoch and pump are set before the device is published, so whoever gets it from Current()
    // finds both.
    d->epoch_ = ++gLastEpoch;
    d->pump_ = std::make_unique<StreamPump>(d->kind_ == AudioDeviceKind::Speakers);
    std::lock_guard lock(gCurrentMutex);
    gCurrent = d.get();
    return d;
}

bool AudioDevice::OpenSpeakers(const std::string& name) {
    device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device_) return false;
    // The temporary vector lives until the call has returned, so its data() stays valid
    // throughout.
    context_ = alcCreateContext(device_, ContextAttributes(false).data());
    if (!context_ || !alcMakeContextCurrent(context_)) {
        // Both pointers end up null, so OpenLoopback can start afresh and the destructor never
        // closes them twice.
        if (context_) alcDestroyContext(context_);
        alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        return false;
    }
    // The requested rate is only a hint; bufferLength and the streams need the one in use.
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate_);
    kind_ = AudioDeviceKind::Speakers;
    return true;
}

bool AudioDevice::OpenLoopback() {
    device_ = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device_) return false;
    context_ = alcCreateContext(device_, ContextAttributes(true).data());
    if (!context_ || !alcMakeContextCurrent(context_)) {
        if (context_) alcDestroyContext(context_);
        alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        return false;
    }
    rate_ = kDefaultRate;
    kind_ = AudioDeviceKind::Loopback;
    return true;
}

// The order matters: the pump's thread is joined first, then gCurrent is cleared so that AlSource
// ids read as 0, and the objects are deleted while their context is still current.
AudioDevice::~AudioDevice() {
    pump_.reset();  // no stream is refilled from here on
    {
        std::lock_guard lock(gCurrentMutex);
        if (gCurrent == this) gCurrent = nullptr;
    }
    DeleteAll();
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

void AudioDevice::DeleteAll() {
    std::lock_guard lock(objectsMutex_);
    // Sources go first, as a buffer still attached to a source can't be deleted.
    for (uint32_t s : sources_) alDeleteSources(1, &s);
    for (uint32_t b : buffers_) alDeleteBuffers(1, &b);
    sources_.clear();
    buffers_.clear();
}

AudioDevice* AudioDevice::Current() {
    std::lock_guard lock(gCurrentMutex);
    return gCurrent;
}

namespace {
// OpenAL names of one kind (sources or buffers), made and deleted under the objects lock so
// that only names this device made are ever deleted.
uint32_t MakeName(bool haveContext, std::mutex& m, std::set<uint32_t>& names, void (*gen)(ALsizei, ALuint*)) {
    if (!haveContext) return 0;
    // Clears an older error, so the check below sees only the result of gen.
    alGetError();
    ALuint id = 0;
    gen(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    std::lock_guard lock(m);
    names.insert(id);
    return id;
}

void DropName(std::mutex& m, std::set<uint32_t>& names, uint32_t id, void (*del)(ALsizei, const ALuint*)) {
    std::lock_guard lock(m);
    // An id of 0, or one already dropped, isn't in the set and is ignored.
    if (!names.erase(id)) return;
    ALuint name = id;
    del(1, &name);
}
}  // namespace

uint32_t AudioDevice::CreateSource() { return MakeName(context_ != nullptr, objectsMutex_, sources_, alGenSources); }
void AudioDevice::DeleteSource(uint32_t id) { DropName(objectsMutex_, sources_, id, alDeleteSources); }
uint32_t AudioDevice::CreateBuffer() { return MakeName(context_ != nullptr, objectsMutex_, buffers_, alGenBuffers); }
void AudioDevice::DeleteBuffer(uint32_t id) { DropName(objectsMutex_, buffers_, id, alDeleteBuffers); }

uint32_t AudioDevice::BufferOf(AudioClip& clip) {
    // Reuses the copy made on this device; after a reopen the epochs differ and the samples are
    // uploaded again.
    if (clip.deviceEpoch_ == epoch_ && clip.deviceBuffer_) return clip.deviceBuffer_;
    if (clip.pcm_.empty()) return 0;
    const uint32_t id = CreateBuffer();
    if (!id) return 0;
    const ALenum format = clip.channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, clip.pcm_.data(), static_cast<ALsizei>(clip.pcm_.size() * sizeof(int16_t)),
                 clip.frequency_);
    if (alGetError() != AL_NO_ERROR) {
        // The clip hasn't recorded the id yet, so after a failed upload the next call tries again.
        DeleteBuffer(id);
        return 0;
    }
    clip.deviceBuffer_ = id;
    clip.deviceEpoch_ = epoch_;
    return id;
}

void AudioDevice::ReleaseBuffer(AudioClip& clip) {
    if (!clip.deviceBuffer_) return;
    // Held to the end, so the device can't be torn down meanwhile: its destructor needs this mutex
    // before it reaches DeleteAll.
    std::lock_guard current(gCurrentMutex);
    if (!gCurrent || gCurrent->epoch_ != clip.deviceEpoch_) return;
    std::lock_guard lock(gCurrent->objectsMutex_);
    if (gCurrent->buffers_.erase(clip.deviceBuffer_)) alDeleteBuffers(1, &clip.deviceBuffer_);
    clip.deviceBuffer_ = 0;
}

void AudioDevice::Render(double seconds) {
    if (kind_ != AudioDeviceKind::Loopback) return;
    // Carries the fraction of a frame over: at 44100 Hz, 0.0167 s is 736.47 frames, so 736 are
    // rendered and 0.47 waits; two more such calls render 736 and 737.
    owedSamples_ += seconds * rate_;
    auto remaining = static_cast<long>(std::floor(owedSamples_));
    owedSamples_ -= static_cast<double>(remaining);
    while (remaining > 0) {
        // At most one stream buffer per step, so the pump can refill in between: 736 frames go as
        // 735 and 1.
        const int n = static_cast<int>(std::min<long>(remaining, bufferLength()));
        chunk_.resize(static_cast<size_t>(n) * 2);
        alcRenderSamplesSOFT(device_, chunk_.data(), n);
        if (recording_) recorded_.insert(recorded_.end(), chunk_.begin(), chunk_.end());
        pump_->ServiceAll();
        remaining -= n;
    }
}

void AudioDevice::StartRecording() {
    recorded_.clear();
    recording_ = true;
}

std::vector<float> AudioDevice::StopRecording() {
    recording_ = false;
    // Hands the samples over without copying; StartRecording clears the vector before the next
    // take.
    return std::move(recorded_);
}
