/*
 * Checks the audio device through failure, shutdown, reopening and real-time output. The first
 * tests step game time on the loopback device and look at sources that live through a change of
 * device. The speakers test has two roles: the parent process launches its own executable again
 * and judges the output, while the child opens the device and runs the actual checks. There
 * playback follows the clock, so the child polls instead of running frames.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "AudioSignals.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "support/SceneFixture.h"

class AudioDevices : public SceneFixture {};

TEST_F(AudioDevices, aDeviceThatCannotOpenLeavesTheGameSilentWithOneLoggedLineAndSourcesStillWork) {
    LoadText(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource"}]}]})");
    // Capturing starts after the scene is loaded, so the count below covers opening the device and
    // playing on it.
    LogCapture log;
    AudioSystem::Init(false, "Outskirts test: no such device");
    // The failed request for speakers falls back to loopback, which is why RunSeconds still moves
    // the clip along.
    EXPECT_EQ(AudioSystem::deviceKind(), AudioDeviceKind::Loopback);
    auto& source = *scene().Find("Speaker")->GetComponent<AudioSource>();
    source.clip = AudioClip::Create("tone", audiotest::Tone(440, 0.3f, 44100), 1, 44100);
    source.Play();
    RunSeconds(0.2f);
    EXPECT_TRUE(source.isPlaying());
    // Brings the total to 0.4 s, past the clip's 0.3 s.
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
    // Playing with no device must be harmless; the kind checked below stays None.
    source.Play();
    RunFrames(2);
    EXPECT_EQ(AudioSystem::deviceKind(), AudioDeviceKind::None);
    AudioSystem::Init(true);
    // Started again by hand on the new device. The clip was made before the old one closed, so
    // hearing 440 Hz shows that its samples survived the change.
    source.Play();
    AudioSystem::StartRecording();
    RunSeconds(0.2f);
    EXPECT_NEAR(audiotest::Frequency(AudioSystem::StopRecording(), AudioSystem::outputSampleRate()), 440, 3);
}

// OpenAL picks its output back end once per process, so this test runs itself again in a child
// whose only device is OpenAL's null output: it mixes in real time on its own thread, as a sound
// card does, which is the path the game takes on a player's machine.
class AudioSpeakers : public SceneFixture {
protected:
    // Only the presence of the variable counts, not its value.
    static bool InChild() { return std::getenv("OUTSKIRTS_AUDIO_SPEAKERS_CHILD") != nullptr; }
    static void RunInChild(const std::string& test) {
        // The Linux link to the running executable, which works whatever the working directory or
        // the way the test was started.
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string log = MakeTempDir("outskirts-speakers") + "/child.log";
        // ALSOFT_DRIVERS is set for the child alone, before its OpenAL has chosen a back end. Both
        // output streams go to the log, so that a failure can be shown in the parent.
        const std::string cmd = "ALSOFT_DRIVERS=null OUTSKIRTS_AUDIO_SPEAKERS_CHILD=1 '" + exe +
                                "' --gtest_filter=AudioSpeakers." + test + " > '" + log + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        std::ifstream in(log);
        const std::string output{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(rc, 0) << output;
        // A filter that matches no test also exits with 0, so the exit code alone would not show
        // that the test ran.
        EXPECT_THAT(output, ::testing::HasSubstr("[  PASSED  ] 1 test")) << output;
        std::filesystem::remove_all(std::filesystem::path(log).parent_path());
    }
    // The device runs in real time: poll, bounded.
    static bool WaitFor(const std::function<bool()>& condition) {
        // Gives up after 5000 sleeps of a millisecond, at least five seconds. The condition is
        // asked once more on return, so it has to stay true once it has become true.
        for (int i = 0; i < 5000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return condition();
    }
};

TEST_F(AudioSpeakers, streamsAreRefilledOnTheAudioThreadAndClipsPlayInRealTime) {
    // The parent ends here. The string must equal this test's own name, or the child's filter
    // selects nothing.
    if (!InChild()) return RunInChild("streamsAreRefilledOnTheAudioThreadAndClipsPlayInRealTime");
    AudioSystem::Init(false);
    ASSERT_EQ(AudioSystem::deviceKind(), AudioDeviceKind::Speakers);

    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::set<size_t> sizes;
    // The locals it captures are declared first, so they outlive the stream.
    AudioStream stream(2, [&](std::span<float> data, int) {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        sizes.insert(data.size());
    });
    stream.Play();
    // Reaching five takes repeated refills while no frame of the game is run.
    ASSERT_TRUE(WaitFor([&] { return stream.buffersFilled() >= 5; }));
    stream.Stop();
    const long filled = stream.buffersFilled();
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(threads.size(), 1u);
        EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << "not on the main thread";
        EXPECT_EQ(sizes, std::set<size_t>{static_cast<size_t>(2 * AudioSystem::bufferLength())});
    }
    // Real time has to pass here: a stream still running would go on filling buffers during the
    // sleep.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(stream.buffersFilled(), filled) << "no callback after Stop";

    LoadText(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource"}]}]})");
    auto& source = *scene().Find("Speaker")->GetComponent<AudioSource>();
    source.clip = AudioClip::Create("tone", audiotest::Tone(440, 0.1f, 44100), 1, 44100);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // No frames are run, so the 0.1 s clip can end only by the device's own clock.
    EXPECT_TRUE(WaitFor([&] { return !source.isPlaying(); })) << "the clip never ended";
}
