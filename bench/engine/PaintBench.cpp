// Painting the sedan in the game scene a hundred times over: every paintable surface of it takes
// a new colour each round, as the spray can, the junkyard and the loader do. Counters: the
// microseconds one surface takes to paint, and the resident memory the hundred rounds add
// (superseded material copies are freed, so it stays flat).
// Run: build/bench/engine_bench --benchmark_filter=Paint
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/App.h"
#include "engine/ui/Toggle.h"  // GameManager.h lists a Toggle field inline
#include "vehicles/ColorablePart.h"
#include "vehicles/Vehicle.h"

namespace {

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;  // 4 KiB pages
}

void PaintTheSedanAHundredTimes(benchmark::State& state) {
    AppOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-paint-bench";
    App app(o);
    app.LoadScene("Game");
    app.Frame(1.0f / 60);
    Vehicle* sedan = SceneManager::ActiveScene()->Find("World map/Sedan")->GetComponent<Vehicle>();
    long paintings = 0, grownKiB = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = ResidentKiB();
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < 100; ++round) {
            const float t = static_cast<float>(round) / 100;
            for (const auto& surface : sedan->colorableParts) {
                surface->ChangeColor(t, 1 - t, 0.5f, 1);
                ++paintings;
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        app.Frame(1.0f / 60);
        grownKiB = ResidentKiB() - before;
    }
    state.counters["surfaces"] = static_cast<double>(sedan->colorableParts.size());
    state.counters["us_per_surface"] = seconds * 1e6 / static_cast<double>(paintings);
    state.counters["rss_growth_KiB"] = static_cast<double>(grownKiB);
}

}  // namespace

BENCHMARK(PaintTheSedanAHundredTimes)->Unit(benchmark::kMillisecond)->Iterations(5);
