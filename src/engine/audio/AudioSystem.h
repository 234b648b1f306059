#pragma once
// The audio device for the whole app: opened once, updated once per frame with the listener's
// pose and every playing source's pose and settings.
//
//   lifetime     Init / Update / Shutdown (the app calls them)
//   device       deviceKind / outputSampleRate / bufferLength / speakerChannels
//   recording    StartRecording / StopRecording: what a loopback device rendered (tests)
//
// Devices:
//   Speakers   the default output device; OpenAL mixes in real time and streamed sources are
//              refilled by the engine's audio thread.
//   Loopback   headless runs (and machines without a sound card, after one logged line): the
//              mix is rendered into memory by Update, exactly as much as the frame's unscaled
//              time, so sources play, advance and finish in step with the game, deterministically.
//   None       no OpenAL at all (never expected): sources stay silent and report not playing.
#include <string>
#include <vector>

class Scene;

enum class AudioDeviceKind { None = 0, Speakers = 1, Loopback = 2 };

class AudioSystem {
public:
    // ---- lifetime -----------------------------------------------------------------------
    /// Opens the device; with `headless` (or on failure, logged once) the game runs silent.
    static void Init(bool headless);
    /// As Init, but opens the named output device ("" for the default one).
    static void Init(bool headless, const std::string& deviceName);
    /// Per frame: listener pose, source poses and settings, finished one-shots released;
    /// a loopback device renders this frame's share of samples.
    static void Update(Scene& scene);
    /// Closes the device (sources and clips keep working silently until the next Init).
    static void Shutdown();

    // ---- device facts -------------------------------------------------------------------
    static AudioDeviceKind deviceKind();
    /// Output samples per second (44100 unless the sound card insists on another rate).
    static int outputSampleRate();
    /// Sample frames in one buffer handed to a stream's callback: a 60th of a second (735).
    static int bufferLength();
    /// Output channels (2: stereo).
    static int speakerChannels();

    // ---- recording (loopback device only) -------------------------------------------------
    /// Starts keeping every rendered sample (interleaved stereo floats).
    static void StartRecording();
    /// Stops keeping samples and returns what was rendered since StartRecording.
    static std::vector<float> StopRecording();
};
