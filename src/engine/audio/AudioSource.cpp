/*
 * Plays a clip, layered one-shots and an optional callback stream for one object. Starting any of
 * them registers the source with PlayingSounds through Track; SyncVoices then pushes fresh
 * settings to the voices, releases finished ones and unregisters the source once nothing is left.
 * Settings is the one place where the fields, the mute switch and the group volumes become voice
 * settings.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/detail/PlayingSounds.h"
#include "engine/audio/detail/Voice.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"

OUTSKIRTS_REGISTER_COMPONENT(AudioSource);

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // PlayingSounds was given a raw pointer, which must not outlive this object.
    if (tracked_) PlayingSounds::Untrack(this);
}

void AudioSource::Fields(FieldVisitor& f) {
    f("clip", clip)("playOnAwake", playOnAwake)("loop", loop)("mute", mute)("volume", volume)("pitch", pitch);
    f("music", music);
    f("spatialBlend", spatialBlend)("minDistance", minDistance)("maxDistance", maxDistance);
}

void AudioSource::OnEnable() {
    // A stream takes precedence: playOnAwake is not consulted when there is one.
    if (stream_)
        StartStream();
    else if (playOnAwake && !isPlaying())
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    // The stream is stopped but kept, so that OnEnable can start it again with the same callback.
    if (stream_) stream_->Stop();
}

void AudioSource::OnDestroy() {
    OnDisable();
    stream_.reset();
    main_.reset();
}

// ---- playback ------------------------------------------------------------------------------

bool AudioSource::CanPlay() const { return enabled() && gameObject().activeInHierarchy() && !destroyPending(); }

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    if (!main_) main_ = std::make_unique<Voice>();
    // The stored start time is used up here, so a later Play begins at 0 unless setTime is called
    // again.
    const float start = std::exchange(pendingTime_, 0.0f);
    if (main_->Start(clip, start, Settings())) Track();
}

void AudioSource::Stop() {
    if (main_) main_->Stop();
    oneShots_.clear();
    // Stopping also forgets a start time set earlier, so setTime has to come after Stop, not
    // before it.
    pendingTime_ = 0;
}

void AudioSource::Pause() {
    if (main_) main_->Pause();
    for (auto& v : oneShots_) v->Pause();
}

void AudioSource::UnPause() {
    if (main_) main_->Resume();
    for (auto& v : oneShots_) v->Resume();
}

bool AudioSource::isPlaying() const {
    if (main_ && main_->playing()) return true;
    if (stream_ && stream_->isPlaying()) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const auto& v) { return v->playing(); });
}

// Until the main voice holds a clip, this reports the time at which the next Play would start.
float AudioSource::time() const { return main_ && main_->clip() ? main_->time() : pendingTime_; }

void AudioSource::setTime(float seconds) {
    if (main_ && main_->clip())
        main_->setTime(seconds);
    else
        pendingTime_ = std::max(0.0f, seconds);
}

// ---- one-shots -----------------------------------------------------------------------------

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    auto v = std::make_unique<Voice>();
    v->volumeScale = volumeScale;
    VoiceSettings s = Settings(volumeScale);
    // A one-shot must end by itself even on a looping source; SyncVoices clears the flag again
    // because it rebuilds the settings.
    s.loop = false;
    if (!v->Start(oneShot, 0, s)) return;
    oneShots_.push_back(std::move(v));
    Track();
}

namespace {
float gMusicVolume = 1, gEffectsVolume = 1;
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position, float volume) {
    VoiceSettings s;
    // The effects volume is read once, at the call, and `music` plays no part because there is no
    // source behind the sound.
    s.volume = volume * gEffectsVolume;
    s.spatial = true;
    s.position = position;
    auto v = std::make_unique<Voice>();
    if (v->Start(clip, 0, s)) PlayingSounds::AddFree(std::move(v));
}

// ---- streams -------------------------------------------------------------------------------

void AudioSource::SetReadCallback(AudioReadCallback fill, int channels) {
    // The old stream goes first, even when no new callback follows.
    stream_.reset();
    if (!fill) return;
    stream_ = std::make_unique<AudioStream>(channels, std::move(fill));
    // On an inactive source the stream waits for OnEnable.
    if (isActiveAndEnabled()) StartStream();
}

long AudioSource::streamBuffersFilled() const { return stream_ ? stream_->buffersFilled() : 0; }

void AudioSource::StartStream() {
    stream_->Apply(Settings());
    stream_->Play();
    Track();
}

// ---- per frame -----------------------------------------------------------------------------

void AudioSource::SetGroupVolumes(float musicVolume, float effectsVolume) {
    gMusicVolume = std::clamp(musicVolume, 0.0f, 1.0f);
    gEffectsVolume = std::clamp(effectsVolume, 0.0f, 1.0f);
}
float AudioSource::musicVolume() { return gMusicVolume; }
float AudioSource::effectsVolume() { return gEffectsVolume; }

VoiceSettings AudioSource::Settings(float volumeScale) const {
    VoiceSettings s;
    const float group = music ? gMusicVolume : gEffectsVolume;
    // Only `volume` is clamped, not the scale: volume 0.5, scale 0.5 and group 0.8 give 0.2, while
    // a scale of 2 at full volume gives 2. Muting sets the gain to 0 and leaves the voice running.
    s.volume = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale * group;
    s.pitch = pitch;
    s.loop = loop;
    s.spatial = spatialBlend >= 0.5f;
    s.position = transform().position();
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    return s;
}

void AudioSource::SyncVoices() {
    // A new clip assigned while the old one plays stops the old one.
    if (main_ && main_->clip() && main_->clip() != clip) main_->Stop();
    // Settings go only to a voice that was not just released.
    if (main_ && !main_->ReleaseIfDone()) main_->Apply(Settings());
    std::erase_if(oneShots_, [](const std::unique_ptr<Voice>& v) { return v->ReleaseIfDone(); });
    for (auto& v : oneShots_) {
        // Each one-shot keeps its own scale in its voice, so changes to the source's volume, mute
        // or group still reach it in proportion.
        VoiceSettings s = Settings(v->volumeScale);
        s.loop = false;
        v->Apply(s);
    }
    if (stream_ && stream_->isPlaying()) stream_->Apply(Settings());
    // Stop and OnDisable do not unregister the source; that happens here, on the next pass that
    // finds nothing held or streaming.
    const bool busy = (main_ && main_->clip()) || !oneShots_.empty() || (stream_ && stream_->isPlaying());
    if (!busy) Untrack();
}

void AudioSource::Track() {
    // The flag keeps the source from being registered twice when a clip, one-shots and a stream
    // overlap.
    if (tracked_) return;
    tracked_ = true;
    PlayingSounds::Track(this);
}

void AudioSource::Untrack() {
    if (!tracked_) return;
    tracked_ = false;
    PlayingSounds::Untrack(this);
}
