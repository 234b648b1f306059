/*
 * Builds test clips with ffmpeg, or writes a file that is no video, and checks how the game's
 * television answers to them. Each test starts from the loaded scene: the fixture finds the
 * television and its menu, then makes the folder the clips go in. Watch() drives the route from
 * the click through the typed name to Play, after which the video player, the screen's material,
 * the recorded sound or the message text is inspected. Frames and seconds have to be run between
 * steps, because playback and messages advance with the scene's time.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSignals.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "places/TVManager.h"
#include "places/Television.h"
#include "player/ItemScene.h"

namespace {

// The television of the player's house, with a two-second test picture and a 440 Hz tone made
// by ffmpeg in the data folder's "Videos" folder.
class TelevisionScene : public ItemScene {
protected:
    void SetUp() override {
        ItemScene::SetUp();
        // Keeps the base fixture's player object under another name, because the player() accessor
        // below hides the inherited member and returns the video player instead.
        player_ = ItemScene::player;
        tv = scene().FindObjectOfType<Television>();
        menu = scene().FindObjectOfType<TVManager>(true);
        ASSERT_NE(tv, nullptr);
        ASSERT_NE(menu, nullptr);
        videos = dataDir() + "/Videos";
        std::filesystem::create_directories(videos);
    }
    bool MakeVideo(const std::string& name) {
        if (!audiotest::HaveTool("ffmpeg")) return false;
        // Picture and tone both last two seconds, which the waits in the playback test rely on.
        // The quotes around the path let a data folder with spaces reach ffmpeg as one argument.
        const std::string cmd =
            "ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=2 "
            "-f lavfi -i sine=frequency=440:duration=2 -c:v mpeg4 -c:a aac -shortest '" +
            videos + "/" + name + "'";
        return std::system(cmd.c_str()) == 0;
    }
    /// Works the menu as the player would: the television clicked, the name typed, Play.
    void Watch(const std::string& identifier) {
        tv->PerformAction();
        ASSERT_TRUE(menu->menu->activeSelf());
        menu->inputField->setText(identifier);
        menu->Play();
        EXPECT_FALSE(menu->menu->activeSelf());
    }
    VideoPlayer& player() { return *tv->player; }
    Object* player_ = nullptr;
    Television* tv = nullptr;
    TVManager* menu = nullptr;
    std::string videos;
};

TEST_F(TelevisionScene, aVideoPlaysOntoTheScreenWithItsSoundAndTheScreenGoesDarkAfterwards) {
    if (!MakeVideo("test.mp4")) GTEST_SKIP() << "ffmpeg is not installed";
    player_->transform().setPosition(tv->transform().position() + Vector3(1.2f, -0.7f, 0));  // in front, listening
    RunFrames(2);
    // Recording starts before Play, so the sound is caught from its first sample.
    AudioSystem::StartRecording();
    Watch("test");  // the name without its extension
    ASSERT_TRUE(player().isPlaying());
    const auto screen = player().targetRenderer->material();
    ASSERT_EQ(screen->mainTexture, player().texture());
    RunSeconds(0.3f);
    const std::vector<Color32> early = player().texture()->GetPixels32();
    RunSeconds(1.0f);
    const std::vector<Color32> later = player().texture()->GetPixels32();
    EXPECT_EQ(player().texture()->width(), 160);
    EXPECT_NE(early, later) << "the picture moves on";
    const std::vector<float> heard = AudioSystem::StopRecording();
    const int rate = AudioSystem::outputSampleRate();
    ASSERT_GT(heard.size(), static_cast<size_t>(rate));
    // Indices into the recording: at a rate of 48000 the slice runs from 48000 to 96000. Cutting
    // off the beginning keeps the silence before the tone out of the level and frequency
    // measurements.
    const std::vector<float> middle(heard.begin() + rate / 2 * 2, heard.begin() + rate * 2);
    EXPECT_GT(audiotest::Rms(middle), 0.01f);
    EXPECT_NEAR(audiotest::Frequency(middle, rate), 440, 15);
    // Together with the 0.3 and 1.0 seconds above this makes 2.5 seconds, past the end of the
    // two-second clip.
    RunSeconds(1.2f);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(screen->mainTexture, nullptr) << "off at the end";
}

TEST_F(TelevisionScene, aClickOnTheSetOpensItsMenu) {
    // Stand a metre before the screen, the view level with it.
    Transform& set = tv->transform();
    // The set's forward axis points away from the viewer, so the spot in front lies against it and
    // the player looks along it.
    const Vector3 front = set.position() - set.forward() * 1.0f;
    player_->transform().SetPositionAndRotation(front - Vector3(0, 1.6f, 0), math::LookRotation(set.forward()));
    RunFrames(5);
    set.setPosition(Ahead(0.9f));  // the set before the view, wherever the eyes are
    RunFrames(2);
    Click();
    EXPECT_TRUE(menu->menu->activeSelf());
    menu->Cancel();
    EXPECT_FALSE(menu->menu->activeSelf());
}

TEST_F(TelevisionScene, anUnknownNameOrABrokenFileShowsAMessageOnTheScreenAndIsLogged) {
    std::ofstream(videos + "/broken.mp4") << "not a video at all";
    // The third name leads to the file that exists, yet the expected message is the one for an
    // unknown video: a name with a path in it is not looked up outside the list of plain names.
    const struct {
        const char* id;
        const char* shown;
    } cases[] = {{"nothing", "No video \"nothing\""},
                 {"broken.mp4", "Cannot play \"broken.mp4\""},
                 {"../Videos/broken.mp4", "No video \"../Videos/broken.mp4\""}};
    for (const auto& k : cases) {
        // A fresh capture for each name, so an error logged for the previous one cannot satisfy
        // the check.
        LogCapture log;
        Watch(k.id);
        RunFrames(2);
        EXPECT_FALSE(player().isPlaying());
        EXPECT_TRUE(tv->message->gameObject().activeInHierarchy()) << k.id;
        EXPECT_EQ(tv->message->text, k.shown);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Television")) << k.id;
    }
    // Half a second beyond the message's display time, counted from the last case, since its
    // message is the one still showing.
    RunSeconds(Television::kMessageSeconds + 0.5f);
    EXPECT_FALSE(tv->message->gameObject().activeInHierarchy());
}

}  // namespace
