// The console on the house computer: starting cartridges from the games folder, the buttons
// forwarded only while seated, every way a cartridge can fail, battery saves across two scene
// runs, and the console's sound through the audio thread's pipe.
#include <chrono>
#include <fstream>
#include <thread>

#include "computer/ComputerScene.h"
#include "emulator/Emulator.h"
#include "emulator/host/DefaultAudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"

namespace {

// The cast is unchecked, so the manager must already hold an emulator of exactly this type. It
// gives the tests the CPU's counters, button flags and memory.
emulator::Emulator& Console(DefaultEmulatorManager& host) { return static_cast<emulator::Emulator&>(*host.Emulator); }

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next call reads it. An existing file is replaced, and the folder must already exist
// because an ofstream does not create one.
void WriteFile(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

class ConsoleHost : public ComputerScene {
protected:
    /// Starts a game and runs frames until its file has been read (the read runs on a worker).
    void Play(const std::string& game) {
        host->StartGame(game);
        WaitForLoad();
    }
    // Ends on the first of three events: the console runs, a message shows, or 500 frames have
    // passed. The sleep gives the worker real time, as frames alone pass almost at once. A load
    // that never ends therefore fails the caller's checks and does not hang the test.
    void WaitForLoad() {
        for (int frame = 0; frame < 500 && !host->isRunning() && Message().empty(); ++frame) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more frame even when the loop never ran, so that checks see the state after a full
        // frame.
        RunFrames(1);
    }
    bool ScreenShown() const { return host->ScreenRenderer->gameObject().activeSelf(); }
    // Text on a hidden label counts as no message, so words left from an earlier failure do not
    // end WaitForLoad early.
    std::string Message() const {
        return host->messageText->gameObject().activeSelf() ? host->messageText->text : std::string();
    }
};

TEST_F(ConsoleHost, aCartridgeRunsOneConsoleFramePerEngineFrameOnTheMonitor) {
    Load();
    EXPECT_FALSE(ScreenShown());
    Play("Snake.gb");
    EXPECT_TRUE(Logged("Loading ROM from " + (Games() / "Snake.gb").string() + "."));
    ASSERT_TRUE(host->isRunning());
    EXPECT_TRUE(ScreenShown());
    auto texture = host->ScreenRenderer->sharedMaterial()->mainTexture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 160);
    EXPECT_EQ(texture->filterMode, FilterMode::Point);
    // The instruction count is the evidence that the CPU is being stepped: it must grow over these
    // 30 frames and stay exactly the same over the 5 frames after StopGame.
    const std::uint64_t before = Console(*host).Cpu()->instructionCount;
    RunFrames(30);
    EXPECT_GT(Console(*host).Cpu()->instructionCount, before);
    host->StopGame();
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(host->isStarted);
    const std::uint64_t stopped = Console(*host).Cpu()->instructionCount;
    RunFrames(5);
    EXPECT_EQ(Console(*host).Cpu()->instructionCount, stopped);
}

TEST_F(ConsoleHost, buttonsReachTheConsoleOnlyWhileSeatedAndOnlyAsPressesAndReleasesSeenThere) {
    Load();
    Play("Snake.gb");
    const auto& io = Console(*host).Cpu()->io;
    Tap("EmulatorStart");
    EXPECT_FALSE(io.startButtonPressed) << "not seated";
    // A goes down before the player sits and stays down, so no press happens while seated. It is
    // let go again before the Start checks.
    Hold("EmulatorA", true);
    RunFrames(2);
    Boot();
    SitDown();
    RunFrames(2);
    EXPECT_FALSE(io.aButtonPressed) << "held before sitting down: no press was seen while seated";
    Hold("EmulatorA", false);
    RunFrames(1);
    Hold("EmulatorStart", true);
    RunFrames(1);
    EXPECT_TRUE(io.startButtonPressed);
    Tap("Action");  // stand up and walk away with Start held: it stays pressed in the console
    RunFrames(3, 0.02f);
    StandInZone(false);
    Hold("EmulatorStart", false);
    RunFrames(2);
    EXPECT_TRUE(io.startButtonPressed);
    // The console still believes Start is down from the earlier visit. Only a release seen from
    // the chair clears it, which this second tap supplies.
    SitDown();
    Tap("EmulatorStart");
    EXPECT_FALSE(io.startButtonPressed) << "released while seated";
}

TEST_F(ConsoleHost, menuStopsTheCartridgeWhileSeatedAndTheDesktopComesBack) {
    Load();
    Boot();
    SitDown();
    PointAt(Icon("Cartridge icon"));
    Tap("PCMouseButton");
    // The second tap on the same icon completes the double click that starts the cartridge. The
    // load is still awaited afterwards, since gameRunning does not mean that the file has been
    // read.
    Tap("PCMouseButton");
    ASSERT_TRUE(pc->gameRunning);
    WaitForLoad();
    EXPECT_TRUE(host->isRunning());
    Tap("Menu");
    EXPECT_FALSE(pc->gameRunning);
    EXPECT_FALSE(host->isStarted);
    EXPECT_FALSE(ScreenShown());
    const GameManager& manager = *scene().Find("GameManager")->GetComponent<GameManager>();
    EXPECT_FALSE(manager.paused()) << "the press that left the cartridge does not also open the pause menu";
    Tap("Menu");
    EXPECT_TRUE(manager.paused()) << "the next press does";
}

TEST_F(ConsoleHost, badCartridgesAreLoggedAndShownAndTheRestOfTheGameGoesOn) {
    std::filesystem::create_directories(Games());
    WriteFile(Games() / "empty.gb", {});
    // At 0x120 bytes the file ends before offset 0x147, where the cartridge type is stored, so the
    // header is cut off.
    WriteFile(Games() / "short.gb", std::vector<std::uint8_t>(0x120, 0));
    // A full 32 KiB passes the length check, which leaves the type byte as the reason for refusal.
    std::vector<std::uint8_t> odd(0x8000, 0);
    odd[0x147] = 0xFC;  // a cartridge type the console cannot run
    WriteFile(Games() / "camera.gb", odd);
    std::vector<std::uint8_t> noise(0x8000);
    // The product is formed first, then shifted, and its low 8 bits are kept: for i = 1,
    // 2654435761 >> 13 is 324027, which gives byte 187. The bytes look random but are the same on
    // every run.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    // Sets the type byte by hand, so the pattern cannot pick a type that is refused before any
    // code runs.
    noise[0x147] = 0;
    WriteFile(Games() / "noise.gb", noise);
    // A folder with a cartridge's name exists on disk but cannot be read as a file, which reaches
    // a different error from the missing one.
    std::filesystem::create_directories(Games() / "folder.gb");
    AddGame("Snake.gb", "Snake.gb");
    std::filesystem::create_directories(Saves());
    WriteFile(Saves() / "SNAKE.sav", std::vector<std::uint8_t>(0x8001, 1));  // longer than its RAM
    Load();
    struct Case {
        const char* file;
        const char* logged;
    };
    const Case cases[] = {
        {"gone.gb", "File couldn't be found."},           {"empty.gb", "too short to hold a header"},
        {"short.gb", "too short to hold a header"},       {"camera.gb", ""},
        {"folder.gb", "Error during loading the ROM.\n"}, {"Snake.gb", "longer than the cartridge RAM"},
    };
    for (const Case& c : cases) {
        // Two cases expect the same header text, so without the clear the second could pass on the
        // first one's line.
        log.clear();
        Play(c.file);
        // A failed cartridge still counts as started and keeps the monitor on to show its message.
        // Only isRunning tells it from a working one, and StopGame is needed before the next case.
        EXPECT_TRUE(host->isStarted) << c.file;
        EXPECT_TRUE(ScreenShown()) << c.file;
        EXPECT_FALSE(host->isRunning()) << c.file;
        EXPECT_TRUE(Logged(c.logged)) << c.file << ": ";
        EXPECT_NE(Message(), "") << c.file;
        host->StopGame();
    }
    // Random code runs until it fails (or forever); either way the game's frames go on.
    Play("noise.gb");
    RunFrames(120);
    EXPECT_TRUE(host->isStarted);
    host->StopGame();
}

TEST_F(ConsoleHost, aFailedLoadKeepsTheLastPicture) {
    Load();
    Play("Snake.gb");
    RunFrames(30);
    auto texture = host->ScreenRenderer->sharedMaterial()->mainTexture;
    const std::vector<Color32> picture = texture->GetPixels32();
    host->StopGame();
    // With the file gone the second start has to fail, so any change in the pixels would come from
    // the failed load. The copy in picture was taken before that.
    std::filesystem::remove(Games() / "Snake.gb");
    Play("Snake.gb");
    EXPECT_TRUE(Logged("File couldn't be found."));
    EXPECT_TRUE(host->isStarted);
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(texture->GetPixels32(), picture);
}

TEST_F(ConsoleHost, batterySavesAreWrittenWhenTheSceneEndsAndReadBackInTheNext) {
    Load();
    Play("Snake.gb");
    RunFrames(20);
    // There is no StopGame here: the save has to come from tearing down the scene.
    LoadAsset("Game");  // the old scene goes, and with it the emulator and its game
    RunFrames(1);
    const auto save = Saves() / "SNAKE.sav";
    ASSERT_TRUE(std::filesystem::exists(save)) << "the save folder is made for a fresh player";
    EXPECT_GE(std::filesystem::file_size(save), 8192u);
    EXPECT_FALSE(std::filesystem::exists(Saves() / "SNAKE.sav.tmp"));
    std::vector<std::uint8_t> ram(8192, 0);
    {
        std::ifstream in(save, std::ios::binary);
        in.read(reinterpret_cast<char*>(ram.data()), 8192);
    }
    EXPECT_EQ(ram[0], 0x5A) << "the cartridge marks its RAM at its first start";
    ram[1] = 0x42;  // a high score of 42
    // The new file holds exactly 8192 bytes; anything the first save had after them is dropped,
    // and the load must still accept it.
    WriteFile(save, ram);

    Load();
    Play("Snake.gb");
    RunFrames(10);
    // 0xC208 is in the console's work RAM, not the cartridge's RAM, so the value can only be there
    // if the running game copied it from the restored save.
    EXPECT_EQ(Console(*host).Cpu()->ReadByte(0xC208), 0x42) << "the game read its high score back";
}

TEST_F(ConsoleHost, anUnwritableSaveFolderIsLoggedAndTheGameGoesOn) {
    std::ofstream(std::filesystem::path(dataDir()) / "PcGamesSaves") << "a file where the folder should be";
    Load();
    Play("Snake.gb");
    RunFrames(10);
    host->StopGame();
    // Clears the log after the stop, so the error found below must come from loading the next
    // game.
    log.clear();
    Play("SoundTest.gb");  // loading the next game saves the first one's RAM
    EXPECT_TRUE(Logged("Couldn't save save file."));
    EXPECT_TRUE(host->isRunning()) << "the next game still starts";
}

// The cap is tested before a write, not after it: 0 and 6 are below 10, so the length reaches 12,
// and the third chunk is refused whole. Reading 8 leaves 4, and the next chunk makes 10. The reads
// then return 8, 2 and 0, so an empty pipe gives 0 rather than waiting.
TEST(DefaultAudioOutputPipe, dropsWholeChunksAtTheCapAndQueuesAgainOnceRead) {
    DefaultAudioOutput::PipeStream pipe;
    pipe.MaxBufferLength = 10;
    const std::vector<std::uint8_t> chunk(6, 7);
    EXPECT_TRUE(pipe.Write(chunk));
    EXPECT_TRUE(pipe.Write(chunk)) << "below the cap a whole chunk goes in, past the cap";
    EXPECT_EQ(pipe.Length(), 12);
    EXPECT_FALSE(pipe.Write(chunk));
    EXPECT_EQ(pipe.Length(), 12);
    std::uint8_t out[8];
    EXPECT_EQ(pipe.Read(out, 8, 0, 8), 8);
    EXPECT_TRUE(pipe.Write(chunk));
    EXPECT_EQ(pipe.Length(), 10);
    EXPECT_EQ(pipe.Read(out, 8, 0, 8), 8);
    EXPECT_EQ(pipe.Read(out, 8, 0, 8), 2);
    EXPECT_EQ(pipe.Read(out, 8, 0, 8), 0);
    EXPECT_THROW(pipe.Read(nullptr, 8, 0, 8), std::invalid_argument);
    // An offset of 1 is refused even though 1 + 4 fits in 8 bytes; the next call fails because it
    // asks for 9 bytes from a buffer of 8.
    EXPECT_THROW(pipe.Read(out, 8, 1, 4), std::invalid_argument);
    EXPECT_THROW(pipe.Read(out, 8, 0, 9), std::invalid_argument);
}

TEST_F(ConsoleHost, theConsoleSoundPlaysFromTheComputerThroughTheAudioThread) {
    Load();
    auto* output = host->GetComponent<DefaultAudioOutput>();
    auto* source = host->GetComponent<AudioSource>();
    EXPECT_FALSE(source->enabled()) << "silent until a game runs";
    // A buffer of unexpected size is reported and left as it was, so its samples keep 0.5. A game
    // started later still turns the source on, as checked below.
    std::vector<float> wrongSize(100, 0.5f);
    output->OnAudioFilterRead(wrongSize, 2);
    EXPECT_TRUE(Logged("Does DSPBufferSize or speakerMode changed? Audio disabled."));
    EXPECT_EQ(wrongSize[0], 0.5f);

    StandInZone();  // the listener by the speakers
    AudioSystem::StartRecording();
    Play("SoundTest.gb");
    RunSeconds(2.5f);
    const std::vector<float> heard = AudioSystem::StopRecording();
    EXPECT_TRUE(source->enabled());
    EXPECT_GT(source->streamBuffersFilled(), 100);
    // A pipe just under its cap still takes a whole chunk, so the bound allows two buffers on top
    // of four.
    EXPECT_LE(output->pipe().Length(), 4 * output->GetSamplesAvailable() + 2 * output->GetSamplesAvailable());
    // Channel 2's 440 Hz square plays from about 1.5 s to 3 s of the cartridge's run.
    const int rate = AudioSystem::outputSampleRate();
    // The samples are interleaved stereo, so a frame number is doubled to get an index. The cast
    // comes first to keep the index even, on the left channel: 1.8 s at 48000 Hz is frame 86400,
    // index 172800. The window stays well inside the tone to allow for loading time.
    const std::size_t from = static_cast<std::size_t>(1.8 * rate) * 2, to = static_cast<std::size_t>(2.4 * rate) * 2;
    ASSERT_GT(heard.size(), to);
    int crossings = 0, first = -1, last = -1;
    // Counts only rising crossings, one per period, and notes the frames of the first and last.
    for (std::size_t i = from + 2; i < to; i += 2)
        if (heard[i - 2] < 0 && heard[i] >= 0) {
            if (first < 0) first = static_cast<int>(i / 2);
            last = static_cast<int>(i / 2);
            ++crossings;
        }
    ASSERT_GT(crossings, 50);
    // N crossings enclose N - 1 periods. At 48000 Hz, 264 crossings over 28691 frames give 263 *
    // 48000 / 28691, or about 440 Hz.
    EXPECT_NEAR((crossings - 1) * static_cast<double>(rate) / (last - first), 440.0, 8.0);
}
