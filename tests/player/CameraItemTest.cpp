// The photo camera in the game scene: "Action" while carrying it shows the viewfinder for one
// frame and saves "photo_MM-dd-yy (HH-mm-ss).png" in the data folder.
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "engine/ui/Text.h"
#include "player/CameraItem.h"
#include "player/ItemScene.h"

namespace {
// Notes during the frame (after Update) whether the game's interface and the viewfinder show.
struct FrameWatch : Component {
    OUTSKIRTS_COMPONENT(FrameWatch)
    Ref<Object> canvas, finder;
    bool canvasHidden = false, finderShown = false;
    void LateUpdate() override {
        canvasHidden |= canvas && !canvas->activeSelf();
        finderShown |= finder && finder->activeSelf();
    }
};
}  // namespace

class PhotoScene : public ItemScene {
protected:
    std::vector<std::string> Photos() {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dataDir()))
            if (e.path().extension() == ".png") out.push_back(e.path().filename().string());
        return out;
    }
    /// Waits (in real time) until a new second has just begun, so that two photos fit in it.
    static void StartOfASecond() {
        const std::time_t now = std::time(nullptr);
        while (std::time(nullptr) == now) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

TEST_F(PhotoScene, aPhotoHidesTheInterfaceForOneFrameAndIsSavedUnderTheTime) {
    Item& it = Carry("Photo camera");
    CameraItem& cam = *it.GetComponent<CameraItem>();
    auto& watch = scene().CreateObject("Watch").AddComponent<FrameWatch>();
    watch.canvas = cam.canvas;
    watch.finder = cam.cameraCanvas;
    Tap("Action");
    EXPECT_TRUE(watch.canvasHidden);
    EXPECT_TRUE(watch.finderShown);
    EXPECT_TRUE(cam.canvas->activeSelf()) << "shown again after the shot";
    EXPECT_FALSE(cam.cameraCanvas->activeSelf());
    EXPECT_TRUE(std::regex_match(cam.time->text, std::regex(R"(\d\d-\d\d-\d\d \(\d\d-\d\d-\d\d\))"))) << cam.time->text;
    const auto photos = Photos();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0], "photo_" + cam.time->text + ".png");
    EXPECT_GT(std::filesystem::file_size(dataDir() + "/" + photos[0]), 0u);
    ASSERT_TRUE(cam.notice);
    EXPECT_TRUE(cam.notice->gameObject().activeSelf()) << "the player is told";
    EXPECT_EQ(cam.notice->text, "Photo saved: " + photos[0]);
    RunSeconds(cam.noticeSeconds + 0.1f);
    EXPECT_FALSE(cam.notice->gameObject().activeSelf()) << "briefly";
}

TEST_F(PhotoScene, twoPhotosInTheSameSecondShareOneFile) {
    Carry("Photo camera");
    StartOfASecond();
    Tap("Action");
    Tap("Action");
    EXPECT_EQ(Photos().size(), 1u);
}
