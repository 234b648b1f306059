/*
 * Tests clips from three sources: audio files encoded on the spot, samples passed in directly, and
 * keys named by a scene. Decoded sound is judged by measured pitch and loudness, not by exact
 * samples, because lossy formats alter them. Tests that write files use a temporary folder removed
 * at teardown, and those that need outside encoders check for them first.
 */
#include <filesystem>
#include <fstream>

#include "AudioSignals.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/AssetPaths.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;
using namespace audiotest;

namespace {
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempDir("outskirts-audio"); }
    void TearDown() override { fs::remove_all(dir_); }
    void RequireTools(const std::string& ending) {
        // For wav the second name is empty, meaning that sox alone is enough, so it is passed
        // over.
        for (const std::string& tool : {std::string("sox"), ToolFor(ending)})
            if (!tool.empty() && !HaveTool(tool)) GTEST_SKIP() << tool << " is not installed: cannot make ." << ending;
    }
    std::string dir_;
};

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
}  // namespace

class AudioClipDecoding : public TempFolder, public ::testing::WithParamInterface<std::tuple<std::string, int>> {};

TEST_P(AudioClipDecoding, decodesChannelsRateLengthAndPitch) {
    const auto [ending, channels] = GetParam();
    RequireTools(ending);
    const std::string path = MakeToneFile(dir_, "tone", ending, channels);
    ASSERT_FALSE(path.empty()) << "could not make the ." << ending << " file";
    std::string error;
    auto clip = AudioClip::FromFile(path, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "tone");
    EXPECT_EQ(clip->channels(), channels);
    EXPECT_EQ(clip->frequency(), 44100);
    // Lossy encoders pad the start and the end by a few milliseconds.
    EXPECT_NEAR(clip->length(), 1.0f, 0.08f);
    // samples() counts frames, not single values, so one second of stereo at 44100 Hz needs 88200
    // floats.
    std::vector<float> samples(static_cast<size_t>(clip->samples() * channels));
    ASSERT_TRUE(clip->GetData(samples, 0));
    for (int c = 0; c < channels; ++c) {
        // The tolerance covers encoder padding: 880 crossings spread over 1.01 s instead of 1 s
        // measure about 435.6 Hz.
        EXPECT_NEAR(Frequency(samples, 44100, c, channels), 440.0f, 5.0f) << "channel " << c;
        // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. Checking each channel
        // by itself would show one that was silent or swapped for noise.
        EXPECT_NEAR(Rms(samples, c, channels), 0.5f / std::sqrt(2.0f), 0.05f) << "channel " << c;
    }
}

// Three endings times two channel counts make six cases.
INSTANTIATE_TEST_SUITE_P(Formats, AudioClipDecoding,
                         ::testing::Combine(::testing::Values("wav", "ogg", "mp3"), ::testing::Values(1, 2)),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here, giving
                             // names such as oggStereo.
                             return std::get<0>(info.param) + (std::get<1>(info.param) == 1 ? "Mono" : "Stereo");
                         });

class AudioClipFiles : public TempFolder {};

TEST_F(AudioClipFiles, undecodableAndMissingFilesGiveAnErrorNamingThem) {
    const std::string text = dir_ + "/notes.mp3";
    WriteText(text, "these are not the samples you are looking for");
    const std::string empty = dir_ + "/empty.wav";
    WriteText(empty, "");
    // The three paths fail in different ways: not audio, no bytes at all, and no file. Each error
    // must contain the full path.
    for (const std::string& path : {text, empty, dir_ + "/absent.ogg"}) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromFile(path, error));
        EXPECT_THAT(error, ::testing::HasSubstr(path));
    }
}

TEST_F(AudioClipFiles, createdClipsKeepTheirSamplesAndRefuseMisshapenOnes) {
    // Half a second at 22050 Hz is 11025 frames, or 22050 interleaved values.
    auto clip = AudioClip::Create("beep", Tone(1000, 0.5f, 22050, 2), 2, 22050);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    std::vector<float> tail(8);
    // Eight floats are four stereo frames. Starting two frames before the end, the first four
    // floats are real samples, and tail[4] is the first one past the end.
    ASSERT_TRUE(clip->GetData(tail, clip->samples() - 2));
    EXPECT_EQ(tail[4], 0.0f) << "past the end reads silence";
    // A start beyond the end is refused, unlike a read that only runs over it.
    EXPECT_FALSE(clip->GetData(tail, clip->samples() + 1));

    LogCapture log;
    // Three values cannot be split over two channels.
    EXPECT_FALSE(AudioClip::Create("odd", std::vector<float>(3), 2, 44100));
    // Twelve values do divide by six, so the refusal here is about the channel count itself.
    EXPECT_FALSE(AudioClip::Create("surround", std::vector<float>(12), 6, 44100));
    EXPECT_FALSE(AudioClip::Create("rateless", std::vector<float>(4), 1, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "odd"));
}

// Scene files name clips by key under assets/sounds; a broken one is logged and the scene loads.
class AudioClipAssets : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        oldRoot_ = AssetPaths::Root();
        root_ = MakeTempDir("outskirts-assets");
        fs::create_directories(root_ + "/sounds");
        AssetPaths::SetRoot(root_);
    }
    // The old root is put back before the folder goes, so asset lookups never point at a deleted
    // place. Unused clips are dropped last, after the scene that used them has been torn down.
    void TearDown() override {
        AssetPaths::SetRoot(oldRoot_);
        fs::remove_all(root_);
        SceneFixture::TearDown();
        AudioClip::UnloadUnused();  // the cache must not serve this root's clips to later tests
    }
    std::string oldRoot_, root_;
};

TEST_F(AudioClipAssets, sceneClipsLoadByKeyWithOrWithoutTheirEndingAndBrokenOnesAreLoggedSilent) {
    if (!HaveTool("sox")) GTEST_SKIP() << "sox is not installed";
    ASSERT_FALSE(MakeToneFile(root_ + "/sounds", "horn-test", "wav", 1, 0.25f).empty());
    WriteText(root_ + "/sounds/broken-test.ogg", "not vorbis");
    LogCapture log;
    LoadText(R"({"objects": [
        {"name": "A", "components": [{"type": "AudioSource", "clip": "horn-test.wav", "playOnAwake": false}]},
        {"name": "B", "components": [{"type": "AudioSource", "clip": "horn-test", "playOnAwake": false}]},
        {"name": "C", "components": [{"type": "AudioSource", "clip": "broken-test.ogg"}]}]})");
    auto* a = scene().Find("A")->GetComponent<AudioSource>();
    auto* b = scene().Find("B")->GetComponent<AudioSource>();
    auto* c = scene().Find("C")->GetComponent<AudioSource>();
    // Even the broken file gives a clip object, so users of the source need no null check; it
    // simply holds 0 samples.
    ASSERT_TRUE(a->clip && b->clip && c->clip);
    EXPECT_EQ(a->clip->key, "horn-test.wav");
    EXPECT_NEAR(a->clip->length(), 0.25f, 0.001f);
    EXPECT_EQ(b->clip->samples(), a->clip->samples());
    EXPECT_EQ(c->clip->samples(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, root_ + "/sounds/broken-test.ogg"));
    // Source C does not turn playOnAwake off as the other two do, so these frames give it the
    // chance to start; with an empty clip it must stay silent.
    RunFrames(2);
    EXPECT_FALSE(c->isPlaying());
}
