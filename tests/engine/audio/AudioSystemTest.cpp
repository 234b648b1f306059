#include "engine/audio/AudioSystem.h"

#include "AudioSignals.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "support/SceneFixture.h"

class AudioDevices : public SceneFixture {};

TEST_F(AudioDevices, aDeviceThatCannotOpenLeavesTheGameSilentWithOneLoggedLineAndSourcesStillWork) {
    LoadText(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource"}]}]})");
    LogCapture log;
    AudioSystem::Init(false, "Outskirts test: no such device");
    EXPECT_EQ(AudioSystem::deviceKind(), AudioDeviceKind::Loopback);
    auto& source = *scene().Find("Speaker")->GetComponent<AudioSource>();
    source.clip = AudioClip::Create("tone", audiotest::Tone(440, 0.3f, 44100), 1, 44100);
    source.Play();
    RunSeconds(0.2f);
    EXPECT_TRUE(source.isPlaying());
    RunSeconds(0.2f);
    EXPECT_FALSE(source.isPlaying()) << "sounds still end in step with the game";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("no such device"));
}

TEST_F(AudioDevices, soundsOutliveADeviceChangeSilentlyAndPlayOnTheNextDevice) {
    LoadText(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "loop": true}]}]})");
    auto& source = *scene().Find("Speaker")->GetComponent<AudioSource>();
    source.clip = AudioClip::Create("tone", audiotest::Tone(440, 0.3f, 44100), 1, 44100);
    source.Play();
    RunFrames(2);
    AudioSystem::Shutdown();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    RunFrames(2);
    EXPECT_EQ(AudioSystem::deviceKind(), AudioDeviceKind::None);
    AudioSystem::Init(true);
    source.Play();
    AudioSystem::StartRecording();
    RunSeconds(0.2f);
    EXPECT_NEAR(audiotest::Frequency(AudioSystem::StopRecording(), AudioSystem::outputSampleRate()), 440, 3);
}
