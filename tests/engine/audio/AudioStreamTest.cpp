/*
 * Checks streamed sound, where a callback fills buffers on demand, both behind a source and in a
 * bare AudioStream. The callbacks note what they were handed and write constant levels, so that
 * averages over parts of the mix show where each buffer landed. Counts taken around a stop show
 * that the pulling ends with it.
 */
#include <mutex>
#include <numeric>

#include "AudioSignals.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "support/SceneFixture.h"

using namespace audiotest;

namespace {
// What the audio thread saw, read by the test thread.
struct Pulls {
    std::mutex mutex;
    std::vector<size_t> sizes;
    std::vector<int> channels;
    // Takes the lock itself, so it must not be called with the mutex held: std::mutex is not
    // recursive.
    size_t count() {
        std::lock_guard lock(mutex);
        return sizes.size();
    }
};

// The bounds are sample indices into the interleaved mix, so both channels are averaged together.
// `to` must be greater than `from`, or the division is by zero.
float Mean(const std::vector<float>& mix, size_t from, size_t to) {
    return std::accumulate(mix.begin() + from, mix.begin() + to, 0.0f) / static_cast<float>(to - from);
}
}  // namespace

// The console's sound: a disabled source whose callback starts being pulled once it is enabled.
class AudioStreams : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadText(R"({"objects": [{"name": "Console",
                                  "components": [{"type": "AudioSource", "enabled": false}]}]})");
        source_ = scene().Find("Console")->GetComponent<AudioSource>();
    }
    AudioSource* source_ = nullptr;
};

TEST_F(AudioStreams, theCallbackFillsBuffersOfTheQueriedLengthWhileTheSourceIsEnabled) {
    Pulls pulls;
    // Writes only the first half of each buffer: the rest must stay silent.
    source_->SetReadCallback([&](std::span<float> data, int channels) {
        {
            std::lock_guard lock(pulls.mutex);
            pulls.sizes.push_back(data.size());
            pulls.channels.push_back(channels);
        }
        std::fill(data.begin(), data.begin() + static_cast<long>(data.size() / 2), 0.25f);
    });
    RunFrames(10);
    EXPECT_EQ(pulls.count(), 0u) << "a disabled source pulls nothing";

    AudioSystem::StartRecording();
    source_->setEnabled(true);
    RunSeconds(0.5f);
    const auto mix = AudioSystem::StopRecording();
    const size_t length = static_cast<size_t>(AudioSystem::bufferLength());
    // With buffers of 1024 frames at 48000 Hz this would be 24000 / 1024, about 23.4 callbacks.
    const double buffers = 0.5 * AudioSystem::outputSampleRate() / static_cast<double>(length);
    EXPECT_NEAR(static_cast<double>(pulls.count()), buffers, 2);
    // The span counts samples, not frames: two for each frame of the stereo stream.
    EXPECT_THAT(pulls.sizes, ::testing::Each(length * 2));
    EXPECT_THAT(pulls.channels, ::testing::Each(2));
    EXPECT_EQ(source_->streamBuffersFilled(), static_cast<long>(pulls.count()));

    // Three buffers of silence are queued first; the first filled buffer follows them.
    const size_t first = 3 * length * 2;
    // The slices below reach into the first filled buffer, so a short mix must end the test before
    // they are taken.
    ASSERT_GT(mix.size(), first + 2 * length * 2);
    EXPECT_LT(std::abs(Mean(mix, 0, first)), 1e-4f);
    // A stereo buffer holds 2 * length samples, so its written half ends at first + length. For a
    // length of 1024, first is 6144, the tone level spans 6144 to 7168 and silence follows up to
    // 8192. The margin of 128 samples keeps the change of level out of the averages.
    EXPECT_NEAR(Mean(mix, first + 128, first + length - 128), 0.25f, 0.01f);
    EXPECT_NEAR(Mean(mix, first + length + 128, first + 2 * length - 128), 0.0f, 0.01f);

    // The callback refers to the local `pulls`, which goes away before the scene's source does, so
    // pulling must have ended by then.
    source_->setEnabled(false);
    const size_t stopped = pulls.count();
    RunFrames(30);
    EXPECT_EQ(pulls.count(), stopped) << "no callback after the source was disabled";
}

TEST_F(AudioStreams, aStreamWithoutASourcePlaysMonoCallbacks) {
    std::atomic<int> calls{0};
    // Declared after `calls`, so the stream is destroyed before the counter its callback refers
    // to.
    AudioStream stream(1, [&](std::span<float> data, int channels) {
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(data.size(), static_cast<size_t>(AudioSystem::bufferLength()));
        std::fill(data.begin(), data.end(), 0.5f);
        ++calls;
    });
    stream.Play();
    EXPECT_TRUE(stream.isPlaying());
    AudioSystem::StartRecording();
    RunSeconds(0.3f);
    const auto mix = AudioSystem::StopRecording();
    EXPECT_GT(calls.load(), 5);
    EXPECT_GT(Rms(mix, 0), 0.1f) << "a centred mono stream reaches both sides";
    EXPECT_NEAR(Rms(mix, 0), Rms(mix, 1), 1e-3f);
    stream.Stop();
    const int stopped = calls.load();
    RunFrames(10);
    EXPECT_EQ(calls.load(), stopped);
}
