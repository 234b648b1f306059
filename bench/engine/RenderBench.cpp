// Frame time and draw calls of a scene of 2,000 boxes under one shadowed sun, drawn into a real
// window: run under Xvfb, e.g.  xvfb-run -s "-screen 0 1280x720x24" build/bench/engine/engine_bench
//   --benchmark_filter=Render
// "SharedMaterials" uses four materials (instanced batches); "OwnMaterials" gives every box its
// own material copy, the worst case for batching.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/App.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace {

const char* const kColours[4] = {"#B5533C", "#3C6FB5", "#C8B040", "#888888"};

std::string BoxField(bool ownMaterials) {
    std::string objects = R"(
      {"name": "Cam", "tag": "MainCamera", "position": [0, 25, -60], "rotation": [25, 0, 0],
       "components": [{"type": "Camera", "farClipPlane": 400}]},
      {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "lightType": 1, "shadows": 2}]},
      {"name": "Ground", "scale": [20, 1, 20], "components": [{"type": "MeshRenderer", "mesh": "plane",
        "materials": [{"color": "#6A8F4A", "smoothness": 0}]}]})";
    for (int i = 0; i < 2000; ++i) {
        const int x = i % 50, z = i / 50;
        const std::string material = std::string(R"({"color": ")") + kColours[i % 4] + R"("})";
        objects += R"(, {"name": "Box", "position": [)" + std::to_string(x * 2 - 49) + ", 0.5, " +
                   std::to_string(z * 2 - 20) + R"(], "rotation": [0, )" + std::to_string(i * 7 % 90) +
                   R"(, 0], "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [)" +
                   (ownMaterials ? material : std::string("\"Bench") + std::to_string(i % 4) + "\"") + "]}]}";
    }
    return R"({"objects": [)" + objects + "]}";
}

void RunBoxes(benchmark::State& state, bool ownMaterials) {
    AppOptions o;
    o.width = 1280;
    o.height = 720;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-render-bench";
    App app(o);
    if (!Renderer::HasContext()) {
        state.SkipWithError("no GL context (run under xvfb-run or with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    Window::Main()->SetVsync(false);
    const std::string json = BoxField(ownMaterials);
    SceneManager::SetLoader([&](const std::string& n) { return SceneLoader::LoadText(n, json, "RenderBench.json"); });
    // The four shared materials are asset files, so that every box names the same one by key.
    const std::string dir = o.dataDir + "/assets/materials";
    std::filesystem::create_directories(dir);
    for (int i = 0; i < 4; ++i)
        std::ofstream(dir + "/Bench" + std::to_string(i) + ".json") << R"({"color": ")" << kColours[i] << R"("})";
    AssetPaths::SetRoot(o.dataDir + "/assets");
    app.LoadScene("RenderBench");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);  // uploads and shader warm-up
    for (auto _ : state) app.Frame(1.0f / 60);
    const RenderStats& s = Renderer::Stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["visible"] = s.visibleObjects;
    state.counters["shadowCasters"] = s.shadowCasters;
    state.counters["renderCpuMs"] = s.renderTimeMs;
}

void RenderBoxesSharedMaterials(benchmark::State& state) { RunBoxes(state, false); }
void RenderBoxesOwnMaterials(benchmark::State& state) { RunBoxes(state, true); }

}  // namespace

BENCHMARK(RenderBoxesSharedMaterials)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(RenderBoxesOwnMaterials)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// engine_bench has no other entry point yet; whoever adds a second benchmark file may move this.
