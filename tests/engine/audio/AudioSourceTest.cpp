/*
 * Plays sources and measures what the loopback device rendered, to check timing, level, pitch and
 * panning. The fixture loads a listener and a speaker that does not start by itself; a test sets
 * fields on the source, starts it, then advances game time with RunFrames or RunSeconds, which
 * makes the device render. Record wraps such a run and returns the mix for Frequency or Rms. Since
 * sound moves on only with game time, clip positions can be compared within narrow tolerances.
 */
#include "AudioSignals.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "support/SceneFixture.h"

using namespace audiotest;

// A listener at the origin looking along +Z and one speaker; the mix is recorded from the
// headless (loopback) device, which renders exactly the game's frame time.
class AudioSourcePlayback : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadText(R"({"objects": [
            {"name": "Ears", "components": [{"type": "AudioListener"}]},
            {"name": "Speaker", "components": [{"type": "AudioSource", "playOnAwake": false}]}]})");
        source_ = scene().Find("Speaker")->GetComponent<AudioSource>();
        // The clips are made at 44100 Hz but the mix comes out at the device's own rate, so
        // recorded samples must be measured against this one.
        rate_ = AudioSystem::outputSampleRate();
    }
    // Mono, because OpenAL places only mono buffers in space and the panning and distance tests
    // depend on that.
    std::shared_ptr<AudioClip> ToneClip(float seconds, float hz = 440) {
        return AudioClip::Create("tone", Tone(hz, seconds, 44100), 1, 44100);
    }
    // Returns interleaved stereo. Recording also advances the game, so a source that is playing
    // moves on by the same number of seconds.
    std::vector<float> Record(float seconds) {
        AudioSystem::StartRecording();
        RunSeconds(seconds);
        return AudioSystem::StopRecording();
    }
    AudioSource& source() { return *source_; }
    AudioSource* source_ = nullptr;
    int rate_ = 0;
};

TEST_F(AudioSourcePlayback, theHeadlessDeviceRendersATonesFrequencyScaledByPitch) {
    ASSERT_EQ(AudioSystem::deviceKind(), AudioDeviceKind::Loopback);
    source().clip = ToneClip(1);
    // At pitch 2 the half second recorded below uses up the whole one-second clip; looping keeps
    // the tone from running out.
    source().loop = true;
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        source().pitch = pitch;
        source().Play();
        const auto mix = Record(0.5f);
        // Two samples per frame: at 48000 Hz, half a second would be 24000 frames, or 48000
        // samples.
        EXPECT_NEAR(mix.size() / 2.0, rate_ * 0.5, 2) << "as many samples as the game time covered";
        EXPECT_NEAR(Frequency(mix, rate_, 0), 440 * pitch, 3) << "pitch " << pitch;
        EXPECT_NEAR(Frequency(mix, rate_, 1), 440 * pitch, 3) << "pitch " << pitch;
    }
}

TEST_F(AudioSourcePlayback, aClipEndsAfterItsLengthOfGameTimeUnlessItLoops) {
    source().clip = ToneClip(0.5f);
    source().Play();
    EXPECT_TRUE(source().isPlaying());
    RunSeconds(0.25f);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_NEAR(source().time(), 0.25f, 0.02f);
    // Makes 0.55 s in all, just past the clip's 0.5 s.
    RunSeconds(0.3f);
    EXPECT_FALSE(source().isPlaying());
    // A clip that ran out goes back to its start instead of staying at 0.5.
    EXPECT_EQ(source().time(), 0.0f);

    source().loop = true;
    source().Play();
    // 1.25 s is two full passes of 0.5 s plus 0.25 s.
    RunSeconds(1.25f);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_NEAR(source().time(), 0.25f, 0.02f) << "wrapped around twice";
}

TEST_F(AudioSourcePlayback, pauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    source().clip = ToneClip(1);
    source().Play();
    RunSeconds(0.2f);
    source().Pause();
    EXPECT_FALSE(source().isPlaying());
    const auto silence = Record(0.5f);
    EXPECT_LT(Rms(silence), 1e-4f);
    // Had the clip run on during the recording, this would read about 0.7.
    EXPECT_NEAR(source().time(), 0.2f, 0.02f);
    source().UnPause();
    RunSeconds(0.3f);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_NEAR(source().time(), 0.5f, 0.02f);
}

TEST_F(AudioSourcePlayback, setTimeWhileStoppedIsWhereTheNextPlayStarts) {
    source().clip = ToneClip(1);
    source().setTime(0.9f);
    source().Play();
    // Read before a frame runs, so it shows the start position itself.
    EXPECT_NEAR(source().time(), 0.9f, 0.001f);
    // Only 0.1 s of the clip is left from 0.9, so it ends; started from zero it would still be
    // playing.
    RunSeconds(0.2f);
    EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioSourcePlayback, oneShotsLayerOverTheClipCountAsPlayingAndStopEndsThem) {
    source().PlayOneShot(ToneClip(0.3f));
    EXPECT_TRUE(source().isPlaying()) << "a one-shot alone counts as playing";
    RunSeconds(0.4f);
    EXPECT_FALSE(source().isPlaying());

    source().clip = ToneClip(2);
    source().Play();
    source().PlayOneShot(ToneClip(2, 1000), 0.5f);
    source().PlayOneShot(ToneClip(2, 1500), 0.5f);
    RunFrames(2);
    source().Stop();
    EXPECT_FALSE(source().isPlaying());
    // Each sound had nearly two seconds left, so the silence can come only from Stop.
    EXPECT_LT(Rms(Record(0.1f)), 1e-4f) << "Stop silenced the one-shots too";
}

TEST_F(AudioSourcePlayback, volumeAndMuteScaleTheLevel) {
    source().clip = ToneClip(1);
    source().loop = true;
    source().Play();
    const float full = Rms(Record(0.2f));
    // The next measurement is divided by this level, so a silent start must end the test here.
    ASSERT_GT(full, 0.05f);
    // A change of level fades in over the frame that follows it, so that it does not click.
    source().volume = 0.5f;
    RunFrames(1);
    EXPECT_NEAR(Rms(Record(0.2f)) / full, 0.5f, 0.02f);
    source().mute = true;
    RunFrames(1);
    EXPECT_LT(Rms(Record(0.2f)), 1e-4f);
}

TEST_F(AudioSourcePlayback, aSoundInTheWorldIsPannedByTheListenersPoseAndFadesWithDistance) {
    source().clip = ToneClip(1);
    source().loop = true;
    source().spatialBlend = 1;
    source().transform().setPosition({3, 0, 0});
    source().Play();
    // One frame lets the new position take effect before the level is measured.
    RunFrames(1);
    auto mix = Record(0.2f);
    EXPECT_GT(Rms(mix, 1), 2 * Rms(mix, 0)) << "a sound to the right is heard on the right";
    // Half a turn about Y puts world +X on the listener's left without moving the source.
    scene().Find("Ears")->transform().setEulerAngles({0, 180, 0});
    RunFrames(1);
    mix = Record(0.2f);
    EXPECT_GT(Rms(mix, 0), 2 * Rms(mix, 1)) << "turned around, it is on the left";

    source().minDistance = 1;
    // The listener now faces -Z, so this position and the next are both straight ahead and differ
    // only in distance. The gains are 1/2 and 1/8, a ratio of 4.
    source().transform().setPosition({0, 0, -2});
    RunFrames(1);
    const float near = Rms(Record(0.2f));
    source().transform().setPosition({0, 0, -8});
    RunFrames(1);
    EXPECT_NEAR(near / Rms(Record(0.2f)), 4.0f, 0.3f) << "level falls as minDistance / distance";
}

TEST_F(AudioSourcePlayback, disablingStopsAndReenablingPlaysAgainWhenPlayOnAwake) {
    source().clip = ToneClip(5);
    source().playOnAwake = true;
    // The speaker was loaded with playOnAwake off; switching it off and on gives the source a
    // fresh enable that sees the new setting.
    source().setEnabled(false);
    source().setEnabled(true);
    EXPECT_TRUE(source().isPlaying());
    source().gameObject().SetActive(false);
    EXPECT_FALSE(source().isPlaying());
    source().Play();
    EXPECT_FALSE(source().isPlaying()) << "an inactive source does not play";
    source().gameObject().SetActive(true);
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(AudioSourcePlayback, aClipAssignedWhilePlayingStopsTheOldOne) {
    source().clip = ToneClip(5);
    source().Play();
    RunFrames(1);
    source().clip = ToneClip(5, 880);
    // The replaced clip is expected to stop within this frame; the new one does not take over
    // until Play is called.
    RunFrames(1);
    EXPECT_FALSE(source().isPlaying());
    source().Play();
    EXPECT_NEAR(Frequency(Record(0.3f), rate_), 880, 3);
}

TEST_F(AudioSourcePlayback, aClipPlayedAtAPointNeedsNoObjectAndEndsByItself) {
    AudioSource::PlayClipAtPoint(ToneClip(0.2f), {0, 0, 2});
    auto mix = Record(0.1f);
    EXPECT_GT(Rms(mix), 0.05f);
    EXPECT_NEAR(Rms(mix, 0), Rms(mix, 1), 0.01f) << "straight ahead is heard in the middle";
    // With the 0.1 s already recorded this makes 0.3 s, past the clip's 0.2 s.
    RunSeconds(0.2f);
    EXPECT_LT(Rms(Record(0.1f)), 1e-4f);
}

TEST_F(AudioSourcePlayback, sceneFilesSetEverySettingByItsName) {
    LoadText(R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource", "playOnAwake": false,
        "loop": true, "mute": true, "volume": 0.3, "pitch": 1.5, "spatialBlend": 1, "minDistance": 2,
        "maxDistance": 40}]}]})",
             "Radio");
    const auto& r = *scene().Find("Radio")->GetComponent<AudioSource>();
    EXPECT_FALSE(r.playOnAwake);
    EXPECT_TRUE(r.loop && r.mute);
    // 0.3 has no exact binary form, so the floats are compared with a few units of rounding
    // allowed.
    EXPECT_FLOAT_EQ(r.volume, 0.3f);
    EXPECT_FLOAT_EQ(r.pitch, 1.5f);
    EXPECT_FLOAT_EQ(r.spatialBlend, 1);
    EXPECT_FLOAT_EQ(r.minDistance, 2);
    EXPECT_FLOAT_EQ(r.maxDistance, 40);
}
