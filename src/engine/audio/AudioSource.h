#pragma once
// A sound emitter on an object. Settings are plain fields: changes reach what is playing in the
// same frame (AudioSystem::Update); a new clip assigned while playing stops the old one.
//
//   fields       clip / playOnAwake / loop / mute / volume / pitch / spatialBlend /
//                minDistance / maxDistance / music
//   groups       SetGroupVolumes: the player's music and effects volumes, over every source
//   playback     Play / Stop / Pause / UnPause / isPlaying / time / setTime
//   one-shots    PlayOneShot(clip, volumeScale): layered over the clip, counted by isPlaying,
//                ended by Stop; PlayClipAtPoint(clip, position, volume): a free 3D one-shot
//   streams      SetReadCallback: samples made on the audio thread, buffer by buffer, pulled
//                for as long as the component is enabled and its object active
//
// Enabling the component (or activating its object) plays the clip when playOnAwake is set;
// disabling it stops everything. 3D sources fade as minDistance / distance, clamped at
// maxDistance (the logarithmic roll-off).
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Component.h"

class Voice;

class AudioSource : public Component {
    OUTSKIRTS_COMPONENT(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    bool playOnAwake = true;
    bool loop = false;
    bool mute = false;
    /// Gain 0..1.
    float volume = 1;
    /// Plays music (the radio, the menu tune): the music volume applies to it, else the effects volume.
    bool music = false;
    /// Playback speed and pitch factor (clamped to 0.01..16).
    float pitch = 1;
    /// 0: heard the same everywhere (2D); 1: placed at the object (3D). 0.5 and above count as 3D.
    float spatialBlend = 0;
    /// Full volume up to this distance (3D).
    float minDistance = 1;
    /// No further fading beyond this distance (3D).
    float maxDistance = 500;

    AudioSource();
    ~AudioSource() override;
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- playback -----------------------------------------------------------------------
    /// Plays `clip` from the start (or from a time set while stopped); nothing without a clip or
    /// while the component is disabled.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// The clip or a one-shot is audible (paused counts as not playing).
    bool isPlaying() const;
    /// Seconds into the clip.
    float time() const;
    /// Jumps to `seconds` (while stopped: where the next Play starts).
    void setTime(float seconds);

    // ---- one-shots ----------------------------------------------------------------------
    /// Plays `oneShot` once over whatever plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    /// Plays `clip` once, in 3D at a world position, on no object.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position, float volume = 1);
    /// The gains (0..1) of every music source and of every other source, from the next frame on.
    static void SetGroupVolumes(float musicVolume, float effectsVolume);
    static float musicVolume();
    static float effectsVolume();

    // ---- streams ------------------------------------------------------------------------
    /// Makes this source a stream: `fill` makes its samples (`channels` 1 or 2) on the audio
    /// thread while the component is enabled; the clip is then ignored. nullptr ends streaming.
    void SetReadCallback(AudioReadCallback fill, int channels = 2);
    /// Buffers the stream's callback has filled (0 when not a stream).
    long streamBuffersFilled() const;

    /// Called by AudioSystem::Update: pushes pose and settings, releases finished voices.
    void SyncVoices();

private:
    bool CanPlay() const;
    VoiceSettings Settings(float volumeScale = 1) const;
    void Track();
    void Untrack();
    void StartStream();

    std::unique_ptr<Voice> main_;
    std::vector<std::unique_ptr<Voice>> oneShots_;
    std::unique_ptr<AudioStream> stream_;
    float pendingTime_ = 0;
    bool tracked_ = false;
};
