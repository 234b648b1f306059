// Frame time and draw calls of the real game scene in a 1280 x 720 window, at each quality level
// (the first argument), with the picture options a new player has, from the player's start (view
// 0) or from the village street looking along it past the shop (view 1).
// Run under Xvfb or offscreen:  SDL_VIDEODRIVER=offscreen build/bench/engine_bench
//   --benchmark_filter=GameScene
// Headless (no window, no GL), the same scene's frame is the game logic alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/App.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"

namespace {

// CPU time of every thread of the process (the software rasteriser's workers included), so that
// a frame's cost can be compared on a machine that others are loading too, and of the main
// thread alone: on software GL that thread also shades the vertices and sorts the triangles
// into screen tiles, and it is the one the frame waits for.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Report(benchmark::State& state, double cpuSeconds, double mainCpuSeconds) {
    const RenderStats& s = Renderer::Stats();
    state.counters["allThreadsCpuMs"] = cpuSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["mainThreadCpuMs"] = mainCpuSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["shadowCasters"] = s.shadowCasters;
    state.counters["renderCpuMs"] = s.renderTimeMs;
    state.counters["cameras"] = s.cameras;
}

// Stands the player on the village street, looking north along it.
void StandInTheVillage() {
    Scene& scene = *SceneManager::ActiveScene();
    Object* player = scene.FindWithTag("Player");
    Object* ground = scene.Find("Terrain");
    if (!player || !ground || !ground->GetComponent<Terrain>()) return;
    Vector3 at(5, 0, 70);
    at.y = ground->GetComponent<Terrain>()->SampleHeight(at) + 1.1f;
    player->transform().setPosition(at);
    player->transform().setRotation(math::Euler(0, 10, 0));
}

// A new game in a data folder of this process's own, removed again after the run: a save left
// by an earlier run would put the player where it stood then, and another run at the same time
// would be clearing or saving into a shared one.
struct BenchDataDir {
    const std::string path;
    explicit BenchDataDir(const std::string& name)
        : path("/tmp/outskirts-" + name + "-bench-" + std::to_string(getpid())) {
        std::filesystem::remove_all(path);
    }
    ~BenchDataDir() { std::filesystem::remove_all(path); }
};

void GameSceneDrawn(benchmark::State& state) {
    const BenchDataDir dataDir("game");
    AppOptions o;
    o.width = 1280;
    o.height = 720;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = dataDir.path;
    App app(o);
    if (!Renderer::HasContext()) {
        state.SkipWithError("no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    app.LoadScene("Game");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);  // the scene's own settings, uploads, warm-up
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    if (state.range(1) == 1) StandInTheVillage();
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);  // shaders of this level, the new view
    Window::Main()->SetVsync(false);
    state.SetLabel(QualitySettings::current().name);
    const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) app.Frame(1.0f / 60);
    Report(state, CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart, CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart);
    QualitySettings::SetQualityLevel(0);
}

// With a fixed seed, so the figure is of one same world.
void GameSceneHeadless(benchmark::State& state) {
    const BenchDataDir dataDir("headless");
    AppOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = dataDir.path;
    o.seed = 1;
    App app(o);
    app.LoadScene("Game");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    PhysicsWorld& physics = PhysicsWorld::Of(*SceneManager::ActiveScene());
    physics.ResetTimes();
    for (auto _ : state) app.Frame(1.0f / 60);
    const PhysicsWorld::StepTimes& t = physics.times();
    const double frames = static_cast<double>(state.iterations());
    state.counters["physicsInUs"] = t.sync * 1e6 / frames;
    state.counters["bulletUs"] = t.simulate * 1e6 / frames;
    state.counters["physicsOutUs"] = t.events * 1e6 / frames;
}

}  // namespace

BENCHMARK(GameSceneDrawn)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(GameSceneHeadless)->Unit(benchmark::kMicrosecond)->MinTime(2);
