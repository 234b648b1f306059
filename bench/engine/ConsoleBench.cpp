// The console's share of a game frame: the house computer in the game scene running our Snake
// cartridge (a game in play, restarted whenever it ends), one console frame per iteration as the
// host's run routine does it: the CPU and the picture (every frame composed), the picture copied
// into the screen texture and uploaded to the GPU, the sound chip's frame into the pipe and the
// audio thread's buffer out of it. Run under Xvfb for the upload (without GL it is left out):
//   xvfb-run -s "-screen 0 1280x720x24" build/bench/engine/engine_bench --benchmark_filter=Console
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "computer/Win95.h"
#include "emulator/Emulator.h"
#include "emulator/host/DefaultAudioOutput.h"
#include "emulator/host/DefaultEmulatorManager.h"
#include "emulator/host/DefaultVideoOutput.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetPaths.h"
#include "engine/platform/App.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Renderer.h"

namespace {

using Button = emulator::EmulatorBase::Button;

void ConsoleShareOfFrame(benchmark::State& state) {
    AppOptions o;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-console-bench";
    std::filesystem::remove_all(o.dataDir);
    App app(o);
    app.LoadScene("Game");
    app.Frame(1.0f / 60);
    auto* pc = SceneManager::ActiveScene()->Find("House computer")->GetComponent<Win95>();
    DefaultEmulatorManager& host = *pc->emulatorManager;
    auto& console = static_cast<emulator::Emulator&>(*host.Emulator);
    auto* audio = host.GetComponent<DefaultAudioOutput>();
    auto& video = static_cast<DefaultVideoOutput&>(console.Video);
    std::ifstream file(AssetPaths::Resolve("cartridges/Snake.gb"), std::ios::binary);
    const std::vector<std::uint8_t> rom{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    console.LoadRom(rom);
    std::vector<float> buffer(static_cast<std::size_t>(2 * audio->GetSamplesAvailable()));
    const bool upload = Renderer::HasContext();

    long frame = 0;
    const auto oneFrame = [&] {
        // Start now and then (a new game after each crash), a turn every second.
        const long t = frame++ % 600;
        if (t == 60 || t == 300) console.SetInput(Button::Start, true);
        if (t == 64 || t == 304) console.SetInput(Button::Start, false);
        if (t % 60 == 30) console.SetInput(t % 120 == 30 ? Button::Down : Button::Right, true);
        if (t % 60 == 34) console.SetInput(t % 120 == 34 ? Button::Down : Button::Right, false);
        console.UpdateModel(true);
        video.SetPixels(console.pixels);
        audio->OnAudioFilterRead(buffer, 2);
        if (upload) GpuTextures::Bind(video.texture().get(), 0);
    };
    for (int i = 0; i < 120; ++i) oneFrame();
    for (auto _ : state) oneFrame();
    state.counters["gpuUpload"] = upload ? 1 : 0;
    state.counters["guestInstructionsPerFrame"] =
        static_cast<double>(console.Cpu()->instructionCount) / static_cast<double>(frame);
}

/// Whole frames of the game scene (headless: no drawing) with the house computer idle (0) or
/// running Snake through the host's own routine (1); the difference is the console's share.
void GameFrameWithConsole(benchmark::State& state) {
    AppOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-console-bench-frames";
    std::filesystem::remove_all(o.dataDir);
    App app(o);
    app.LoadScene("Game");
    app.Frame(1.0f / 60);
    auto* pc = SceneManager::ActiveScene()->Find("House computer")->GetComponent<Win95>();
    DefaultEmulatorManager& host = *pc->emulatorManager;
    if (state.range(0)) {
        host.StartGame("Snake.gb");
        for (int i = 0; i < 1000 && !host.isRunning(); ++i) {  // the file is read on a worker
            app.Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        host.Emulator->SetInput(Button::Start, true);
    }
    for (int i = 0; i < 120; ++i) app.Frame(1.0f / 60);
    for (auto _ : state) app.Frame(1.0f / 60);
    state.counters["consoleRunning"] = host.isRunning() ? 1 : 0;
}

}  // namespace

BENCHMARK(ConsoleShareOfFrame)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(GameFrameWithConsole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);
