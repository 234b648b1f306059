/*
 * Owns the single AudioDevice and drives it once per frame. Init replaces whatever device is open,
 * Update pushes source and listener state to OpenAL and then lets the device render, and Shutdown
 * drops the free one-shots before the device goes. With no device held, the queries answer with
 * defaults, while Update and the recording calls do nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/detail/AlSource.h"
#include "engine/audio/detail/AudioDevice.h"
#include "engine/audio/detail/PlayingSounds.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {
std::unique_ptr<AudioDevice>& Device() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

void PlaceListener() {
    // The gain is set even without a listener; the pose then keeps its last values.
    alListenerf(AL_GAIN, AudioListener::volume());
    AudioListener* l = AudioListener::Current();
    if (!l) return;
    const Transform& t = l->transform();
    const Vector3 p = AlSource::ToAl(t.position());
    const Vector3 f = AlSource::ToAl(t.forward());
    const Vector3 u = AlSource::ToAl(t.up());
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}
}  // namespace

void AudioSystem::Init(bool headless) { Init(headless, ""); }

void AudioSystem::Init(bool headless, const std::string& deviceName) {
    // Closed first because a device's destructor clears the current context: run after the new
    // device had opened, it would leave that one without a context.
    Shutdown();
    Device() = AudioDevice::Open(headless, deviceName);
}

void AudioSystem::Update(Scene&) {
    if (!Device()) return;
    // Poses go in before Render, so a loopback device mixes this frame's samples from this frame's
    // positions.
    PlayingSounds::SyncAll();
    PlaceListener();
    Device()->Render(Time::unscaledDeltaTime());
}

void AudioSystem::Shutdown() {
    PlayingSounds::Clear();
    Device().reset();
}

AudioDeviceKind AudioSystem::deviceKind() { return Device() ? Device()->kind() : AudioDeviceKind::None; }
int AudioSystem::outputSampleRate() { return Device() ? Device()->sampleRate() : AudioDevice::kDefaultRate; }
int AudioSystem::bufferLength() {
    return Device() ? Device()->bufferLength() : AudioDevice::BufferLengthFor(AudioDevice::kDefaultRate);
}
int AudioSystem::speakerChannels() { return 2; }

void AudioSystem::StartRecording() {
    if (Device()) Device()->StartRecording();
}

std::vector<float> AudioSystem::StopRecording() { return Device() ? Device()->StopRecording() : std::vector<float>{}; }
