// Headless frames of 30 pedestrians (the game's "Pedestrian" prefab: a capsule body, the
// animated jointed figure and its sleeping ragdoll) strolling square loops on flat ground,
// each stopping to turn on the spot at the corners. "Pedestrians0" is the same ground and
// waypoints without the people, so the difference is what the walkers cost.
// One iteration is 600 frames of 1/60 s. Counter: milliseconds per frame (the whole App::Frame).
// Run: build/bench/engine/engine_bench --benchmark_filter=Pedestrians
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/App.h"

namespace {

std::string Num(float v) { return std::to_string(v); }

// A 6 m square loop at (x, z): at each corner one waypoint arriving, one turned to leave.
std::string Loop(int k, float x, float z) {
    const float cx[4] = {0, 6, 6, 0}, cz[4] = {0, 0, 6, 6};
    const float arrive[4] = {270, 90, 0, 180}, leave[4] = {90, 0, 270, 180};
    std::string out, ids;
    for (int c = 0; c < 4; ++c)
        for (int t = 0; t < 2; ++t) {
            const std::string id = "p" + std::to_string(k) + "-" + std::to_string(c * 2 + t);
            out += R"(, {"name": ")" + id + R"(", "position": [)" + Num(x + cx[c]) + ", 0, " + Num(z + cz[c]) +
                   R"(], "rotation": [0, )" + Num(t ? leave[c] : arrive[c]) + ", 0]}";
            ids += (ids.empty() ? "\"" : ", \"") + id + "\"";
        }
    return out + "|" + ids;
}

std::string Scene(int people) {
    std::string objects =
        R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]})";
    for (int k = 0; k < 30; ++k) {
        const std::string loop = Loop(k, (k % 6) * 10.0f - 30, (k / 6) * 10.0f - 25);
        const size_t bar = loop.find('|');
        objects += loop.substr(0, bar);
        if (k < people)
            objects += R"(, {"prefab": "Pedestrian", "override": {"NPC": {"defaultPoints": [)" + loop.substr(bar + 1) +
                       R"(], "moveOnStart": true, "loopDefaultPoints": true}}})";
    }
    return R"({"objects": [)" + objects + "]}";
}

void RunPedestrians(benchmark::State& state, int people) {
    AppOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-pedestrian-bench";
    App app(o);
    const std::string json = Scene(people);
    SceneManager::SetLoader(
        [&](const std::string& n) { return SceneLoader::LoadText(n, json, "PedestrianBench.json"); });
    constexpr int kFrames = 600;
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.LoadScene("PedestrianBench");
        app.Frame(1.0f / 60);  // starts the walks
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) app.Frame(1.0f / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += kFrames;
    }
    state.counters["frame_ms"] = seconds * 1000 / static_cast<double>(frames);
}

void Pedestrians30(benchmark::State& state) { RunPedestrians(state, 30); }
void Pedestrians0(benchmark::State& state) { RunPedestrians(state, 0); }

}  // namespace

BENCHMARK(Pedestrians30)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Pedestrians0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
