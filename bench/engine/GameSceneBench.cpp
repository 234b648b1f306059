// Frame time and draw calls of the real game scene at the player's start, in a 1280 x 720
// window, at each quality level (the argument), with the picture options a new player has.
// Run under Xvfb or offscreen:  SDL_VIDEODRIVER=offscreen build/bench/engine_bench
//   --benchmark_filter=GameScene
// Headless (no window, no GL), the same scene's frame is the game logic alone.
#include <benchmark/benchmark.h>

#include <ctime>

#include "engine/platform/App.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"

namespace {

// CPU time of every thread of the process (the software rasteriser's workers included), so that
// a frame's cost can be compared on a machine that others are loading too.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Report(benchmark::State& state, double cpuSeconds) {
    const RenderStats& s = Renderer::Stats();
    state.counters["allThreadsCpuMs"] = cpuSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["shadowCasters"] = s.shadowCasters;
    state.counters["renderCpuMs"] = s.renderTimeMs;
}

void GameSceneDrawn(benchmark::State& state) {
    AppOptions o;
    o.width = 1280;
    o.height = 720;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-game-bench";
    App app(o);
    if (!Renderer::HasContext()) {
        state.SkipWithError("no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    app.LoadScene("Game");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);  // the scene's own settings, uploads, warm-up
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    Window::Main()->SetVsync(false);
    state.SetLabel(QualitySettings::current().name);
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) app.Frame(1.0f / 60);
    Report(state, ProcessCpuSeconds() - cpuStart);
    QualitySettings::SetQualityLevel(0);
}

void GameSceneHeadless(benchmark::State& state) {
    AppOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-game-bench";
    App app(o);
    app.LoadScene("Game");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    for (auto _ : state) app.Frame(1.0f / 60);
}

}  // namespace

BENCHMARK(GameSceneDrawn)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(GameSceneHeadless)->Unit(benchmark::kMicrosecond)->MinTime(2);
