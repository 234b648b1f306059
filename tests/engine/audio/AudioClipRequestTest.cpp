/*
 * Runs several file requests side by side from routines on one component, then checks the clips
 * and errors they collected. Each routine waits for its request while the test keeps running
 * frames, and the shared running count tells when all have ended. Results arrive in no fixed
 * order, so the checks search the lists.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AudioSignals.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/core/Object.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {
// The music loader's shape: one routine per file, each waiting for its request.
class MusicLoader : public Component {
    OUTSKIRTS_COMPONENT(MusicLoader)
public:
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::vector<std::string> errors;
    int running = 0;

    // The path is taken by value because a coroutine keeps its parameters in its own frame, where
    // a reference to the caller's string could dangle after the wait. The request lives there too,
    // so the lambda may capture it by reference.
    Routine Load(std::string path) {
        ++running;
        AudioClipRequest req = AudioClipRequest::Get("file://" + path);
        co_await Wait::Until([&] { return req.isDone(); });
        if (req.succeeded())
            clips.push_back(req.clip());
        else
            errors.push_back(req.error());
        // Reached after success and failure alike; otherwise RunUntilLoaded would wait for its
        // full limit.
        --running;
    }
};
}  // namespace

class AudioClipRequests : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadText(R"({"objects": [{"name": "GameManager"}]})");
        loader_ = &scene().Find("GameManager")->AddComponent<MusicLoader>();
    }
    // Frames are instant; the workers need real time.
    void RunUntilLoaded() {
        // The limit is 5000 rounds of 2 ms, so at least 10 seconds of real time before giving up.
        for (int i = 0; i < 5000 && loader_->running > 0; ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(loader_->running, 0) << "the requests never completed";
    }
    // Not owned: the component belongs to the GameManager object in the scene.
    MusicLoader* loader_ = nullptr;
};

TEST_F(AudioClipRequests, routinesGetDecodedClipsAndAnUndecodableFileEndsWithAnErrorNamingIt) {
    if (!audiotest::HaveTool("sox")) GTEST_SKIP() << "sox is not installed";
    const std::string dir = dataDir() + "/Radio";
    fs::create_directories(dir);
    const std::string good = audiotest::MakeToneFile(dir, "Дорога #1 (100%)", "wav", 2, 0.5f);
    ASSERT_FALSE(good.empty());
    // MP3s from players' folders are the common case: decoded from memory, tags and all.
    const std::string mp3 = audiotest::HaveTool("lame") ? audiotest::MakeToneFile(dir, "tagged", "mp3", 2, 0.5f) : "";
    const std::string bad = dir + "/broken song.mp3";
    std::ofstream(bad) << "ID3 but nothing after it";
    const std::string missing = dir + "/gone.ogg";

    std::vector<std::string> paths = {good, bad, missing};
    if (!mp3.empty()) paths.push_back(mp3);
    for (const std::string& path : paths) loader_->StartRoutine(loader_->Load(path));
    RunUntilLoaded();

    // The tagged MP3 is only made where lame is installed, so one or two clips are expected; the
    // two errors are expected either way.
    ASSERT_EQ(loader_->clips.size(), mp3.empty() ? 1u : 2u);
    for (const auto& clip : loader_->clips) {
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_NEAR(clip->length(), 0.5f, 0.08f) << clip->name;
    }
    EXPECT_THAT(loader_->clips,
                ::testing::Contains(::testing::Pointee(::testing::Field(&AudioClip::name, "Дорога #1 (100%)"))));
    ASSERT_EQ(loader_->errors.size(), 2u);
    EXPECT_THAT(loader_->errors, ::testing::Contains(::testing::HasSubstr(bad)));
    EXPECT_THAT(loader_->errors, ::testing::Contains(::testing::HasSubstr(missing)));
}
