// Time of one UI frame (layout, hit tests, handlers, ImGui draw lists) for a menu of N list
// entries — a button with a label each, in a scrolled column — plus a few sliders and toggles,
// headless:  build/bench/engine/engine_bench --benchmark_filter=Ui
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/ui/UiSystem.h"

namespace {

// Builds the scene text by joining strings: the entries go into Content's children, the widgets
// after View in Canvas's children. Commas are written only between entries, so with 0 entries the
// array is empty and the JSON still parses.
std::string Menu(int entries) {
    std::string list;
    for (int i = 0; i < entries; ++i) {
        if (i) list += ",";
        list +=
            R"({"name": "Entry", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]}, {"type": "Image"},
            {"type": "Button"}], "children": [{"name": "Label", "components": [{"type": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "text": "Предмет )" +
            std::to_string(i) + R"(", "alignment": 3}]}]})";
    }
    // Each widget starts with a comma because it follows the View object in the same array. The
    // five rows sit 40 apart, at y 0 to 160, sliders at x 400 and toggles at x -400.
    std::string widgets;
    for (int i = 0; i < 5; ++i)
        widgets += R"(, {"name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [300, 20],
            "anchoredPosition": [400, )" +
                   std::to_string(i * 40) + R"(]}, {"type": "Image"}, {"type": "Slider"}]},
            {"name": "Toggle", "components": [{"type": "RectTransform", "sizeDelta": [30, 30],
            "anchoredPosition": [-400, )" +
                   std::to_string(i * 40) + R"(]}, {"type": "Image"}, {"type": "Toggle"}]})";
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [{"name": "View", "components": [{"type": "RectTransform", "sizeDelta": [400, 600]},
        {"type": "Image"}, {"type": "RectMask2D"}, {"type": "ScrollRect", "content": "Content"}],
        "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
          "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}, {"type": "VerticalLayoutGroup", "spacing": 4},
          {"type": "ContentSizeFitter", "verticalFit": 1}], "children": [)" +
           list + "]}]}" + widgets + "]}]}";
}

// Scene building stays outside the loop, so only UiSystem::Frame is timed, on one scene that lives
// through all iterations.
void UiFrame(benchmark::State& state) {
    AppOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-ui-bench";
    App app(o);
    const std::string json = Menu(static_cast<int>(state.range(0)));
    // Serves the scene from the text in memory, so LoadNow needs no scene file.
    SceneManager::SetLoader([&](const std::string& n) { return SceneLoader::LoadText(n, json, n + ".json"); });
    SceneManager::LoadNow("Bench");
    Scene& scene = *SceneManager::ActiveScene();
    // The centre of the 1280 x 720 area passed to UiSystem::Frame.
    Input::SetMousePosition({640, 360});
    for (auto _ : state) UiSystem::Frame(scene, 1280, 720);
    state.counters["entries"] = static_cast<double>(state.range(0));
}

}  // namespace

// Entries are 40 high with spacing 4, so 50 of them come to 50 * 40 + 49 * 4 = 2196, well past
// View's 600.
BENCHMARK(UiFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
