// The house computer in the game scene: its icons from the games folder, power, the chair, the
// pointer and double presses, the extra energy drain.
#include <fstream>

#include "ComputerScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "player/PlayerStats.h"

namespace {

// Lists the labels of the game icons in the order of the computer's window list, leaving out empty
// references and windows that are not games. Call it after Boot, since the labels are not set
// earlier.
std::vector<std::string> Labels(const Win95& pc) {
    std::vector<std::string> labels;
    for (const Ref<Win95Window>& w : pc.windows)
        if (w && w->isGame) labels.push_back(w->appName->text);
    return labels;
}

}  // namespace

// The icons' labels are set when they first show, on the booted desktop.
TEST_F(ComputerScene, aNewGamesFolderGetsTheBundledCartridgesAsIcons) {
    // Nothing is put into the games folder before loading, so both icons come from cartridges the
    // game itself supplies.
    Load();
    Boot();
    EXPECT_TRUE(std::filesystem::exists(Games() / "Snake.gb"));
    EXPECT_THAT(Labels(*pc), ::testing::UnorderedElementsAre("Snake.exe", "SoundTest.exe"));
}

TEST_F(ComputerScene, onlyFilesEndingInLowerCaseGbGetAnIconLabelledWithTheirNameAndExe) {
    // The folder has to exist before Load, because its existence is what keeps the bundled games
    // out.
    std::filesystem::create_directories(Games());
    // The files are created empty; their names alone decide. "LOUD.GB" tests the case of the
    // extension, and "archive.gb.zip" has .gb in the middle but not at the end.
    for (const char* name : {"tetris.gb", "LOUD.GB", "notes.txt", "archive.gb.zip"}) std::ofstream(Games() / name);
    Load();
    Boot();
    EXPECT_THAT(Labels(*pc), ::testing::ElementsAre("tetris.exe"))
        << "an existing folder gets no bundled games, and the upper-case extension no icon";
}

TEST_F(ComputerScene, thePowerButtonBootsWithTheStartSoundAndShutsDown) {
    Load();
    auto* button = scene().Find("Power button")->GetComponent<PcButton>();
    EXPECT_TRUE(pc->blackScreen->activeSelf());
    button->PerformAction();
    RunFrames(1);
    EXPECT_TRUE(pc->startScreen->activeSelf());
    EXPECT_TRUE(pc->noises->isPlaying());
    EXPECT_FALSE(pc->isStarted);
    // The second press comes about 1.2 s after the first. The check 3.5 s later is thus some 4.7 s
    // after the first press, and the last one 5.5 s after the second. A boot must therefore take
    // between 3.5 and 5.5 s, counted from the latest press.
    RunSeconds(1.2f);
    button->PerformAction();  // during the boot sound: the computer is not on yet, so it boots again
    EXPECT_FALSE(pc->isStarted);
    RunSeconds(3.5f);
    EXPECT_FALSE(pc->isStarted) << "the second boot sound is still playing";
    RunSeconds(2);
    EXPECT_TRUE(pc->isStarted);
    EXPECT_TRUE(pc->monitor->activeSelf());
    EXPECT_FALSE(pc->blackScreen->activeSelf());
    EXPECT_FALSE(pc->startScreen->activeSelf());

    // The computer is on now, so the same button shuts it down. The start screen shows at once,
    // without a frame in between, and gives way to the black screen within 4 s.
    button->PerformAction();
    EXPECT_TRUE(pc->startScreen->activeSelf());
    RunSeconds(4);
    EXPECT_FALSE(pc->isStarted);
    EXPECT_FALSE(pc->monitor->activeSelf());
    EXPECT_TRUE(pc->blackScreen->activeSelf());
    EXPECT_FALSE(pc->noises->isPlaying());
}

TEST_F(ComputerScene, theChairSeatsAndStandsAndTheZoneCountsAsSitting) {
    Load();
    StandInZone();
    // Despite its name, playerIsSitting says that the player is in the chair's zone, and
    // pc->isSitting follows it. Being really seated is isSittingInCar, which the Action button
    // changes.
    EXPECT_TRUE(seat->playerIsSitting);
    EXPECT_TRUE(pc->isSitting);
    EXPECT_FALSE(player->isSittingInCar);
    Tap("Action");
    EXPECT_TRUE(player->isSittingInCar);
    // While seated, the player hangs under the seat's transform and the body is kinematic, so
    // forces and collisions do not push it out of the chair.
    EXPECT_EQ(player->transform().parent(), seat->seat.get());
    EXPECT_TRUE(player->GetComponent<Rigidbody>()->isKinematic);
    const Vector3 up = player->transform().up();
    EXPECT_NEAR(up.y, 1, 1e-3) << "seated upright";
    Tap("Action");
    EXPECT_FALSE(player->isSittingInCar);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(seat->playerIsSitting) << "standing up leaves the player in the zone";
    RunFrames(3, 0.02f);  // the body collides again and the zone sees it
    StandInZone(false);
    EXPECT_FALSE(seat->playerIsSitting);
    EXPECT_FALSE(pc->isSitting);
}

TEST_F(ComputerScene, aBootedComputerDrainsEnergyFourTimesWhileThePlayerIsInTheZoneSeatedOrNot) {
    Load();
    auto* stats = scene().Find("Player")->GetComponent<PlayerStats>();
    // Each measurement starts again from 80, so the drains of the different situations can be
    // compared directly.
    const auto drainOver = [&](float seconds) {
        stats->energyLevel = 80;
        RunSeconds(seconds);
        return 80 - stats->energyLevel;
    };
    StandInZone(false);
    const float normal = drainOver(2);
    // With a normal drain of 0 the fourfold checks below would hold without showing anything, so
    // the test stops here in that case.
    ASSERT_GT(normal, 0);
    Boot();
    SitDown();
    // The tolerance is a tenth of the normal drain: for a drain of 1, between 3.9 and 4.1 passes.
    EXPECT_NEAR(drainOver(2), 4 * normal, 0.1f * normal);
    Tap("Action");  // stand up, still in the zone
    EXPECT_NEAR(drainOver(2), 4 * normal, 0.1f * normal);
    // The computer is still on, so this shows that a booted computer alone does not raise the
    // drain.
    StandInZone(false);
    EXPECT_NEAR(drainOver(2), normal, 0.1f * normal);
}

TEST_F(ComputerScene, thePointerStaysOnTheDesktopWhateverTheAxes) {
    Load();
    Boot();
    SitDown();
    RectTransform& pointer = *pc->cursor->cursorRect;
    // The pointer's position is measured from the middle of the desktop, so the corners lie at
    // plus and minus half its size. A push of (1, -1) has to end at (half.x, -half.y).
    const Vector2 half = pc->canvasRect->rect().size() * 0.5f;
    const std::pair<float, float> pushes[] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    for (auto [h, v] : pushes) {
        Input::SetAxis(InputSource::Script, "Horizontal", h);
        Input::SetAxis(InputSource::Script, "Vertical", v);
        // Long enough to cross the whole desktop, as the second push goes from one corner to the
        // opposite one. Exact equality is possible because the pointer stops at the edge.
        RunSeconds(1.5f);
        EXPECT_EQ(pointer.anchoredPosition, Vector2(h * half.x, v * half.y)) << h << ", " << v;
    }
    Input::SetAxis(InputSource::Script, "Horizontal", 0);
    Input::SetAxis(InputSource::Script, "Vertical", 0);
    const Vector2 still = pointer.anchoredPosition;
    Tap("Action");  // standing: the axes walk again and the pointer stays
    // The last push left the pointer at the left edge, so a push to the right would visibly move
    // it if the desktop still listened.
    Input::SetAxis(InputSource::Script, "Horizontal", 1);
    RunSeconds(0.5f);
    Input::SetAxis(InputSource::Script, "Horizontal", 0);
    EXPECT_EQ(pointer.anchoredPosition, still);
}

TEST_F(ComputerScene, doublePressesOpenWithinTheThresholdAndTheFirstPressKeepsCounting) {
    Load();
    Boot();
    SitDown();
    Win95Window& notepad = Icon("Notepad");
    PointAt(notepad);
    EXPECT_TRUE(pc->cursor->isHoveringFile);
    EXPECT_TRUE(notepad.outline->activeSelf());

    Tap("PCMouseButton");
    RunSeconds(0.2f);  // 0.25 s after the first press
    Tap("PCMouseButton");
    EXPECT_FALSE(notepad.windowGO->activeSelf()) << "too slow for a double press";
    RunFrames(3);  // the second press started a new wait: 0.1 s later this one opens
    Tap("PCMouseButton");
    EXPECT_TRUE(notepad.windowGO->activeSelf());

    // Closing the window directly leaves the press timing alone, so the next press shows that
    // opening did not use up the waiting first press.
    notepad.windowGO->SetActive(false);
    Tap("PCMouseButton");  // a third press, still within 0.2 s of the waiting first press
    EXPECT_TRUE(notepad.windowGO->activeSelf());
    // This outlasts the 0.2 s threshold, so the next press counts as a first one and opens
    // nothing.
    RunSeconds(0.3f);
    notepad.windowGO->SetActive(false);
    Tap("PCMouseButton");
    EXPECT_FALSE(notepad.windowGO->activeSelf()) << "the old first press has run out";
}

TEST_F(ComputerScene, aWindowsCloseButtonAndTheStartMenusShutDownWorkWithOnePress) {
    Load();
    Boot();
    SitDown();
    Win95Window& notepad = Icon("Notepad");
    // Opened directly, to leave the double press out of this test. A frame then runs before the
    // button's rectangle is read.
    notepad.windowGO->SetActive(true);
    RunFrames(1);
    PointAt(*notepad.close);
    Tap("PCMouseButton");
    EXPECT_FALSE(notepad.windowGO->activeSelf());

    // The start menu is a window like the others, found by its icon's name, with an extra
    // rectangle for shutting down.
    Win95Window& start = Icon("Start");
    start.windowGO->SetActive(true);
    RunFrames(1);
    PointAt(*start.shutdown);
    Tap("PCMouseButton");
    EXPECT_TRUE(pc->startScreen->activeSelf());
    RunSeconds(4);
    EXPECT_FALSE(pc->isStarted);
}
