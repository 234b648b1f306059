// The ground is drawn coarser far away.
#include <cmath>

#include "RenderFixture.h"
#include "engine/render/Renderer.h"

namespace {
// 1 km of rolling hills (8 × 8 patches), the camera at its south-west corner looking north-east
// and slightly down.
std::string Hills() {
    std::string heights;
    for (int z = 0; z < 257; ++z)
        for (int x = 0; x < 257; ++x)
            heights += (heights.empty() ? "" : ",") +
                       std::to_string(0.5 + 0.25 * std::sin(x * 0.21) * std::cos(z * 0.17) + 0.2 * std::sin(z * 0.05));
    return R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [4, 70, 4], "rotation": [12, 45, 0], "components": [
        {"type": "Camera", "farClipPlane": 2000}]},
      {"name": "Env", "components": [{"type": "RenderSettings", "ambientLight": "#000000", "fog": false}]},
      {"name": "Ground", "components": [{"type": "Terrain", "heightmapResolution": 257,
        "size": [1000, 60, 1000], "castShadows": false, "layers": [{"tint": "#000000"}],
        "heights": [)" +
           heights + "]}]}]}";
}
}  // namespace

class TerrainLod : public RenderFixture {};

TEST_F(TerrainLod, farGroundIsCoarser) {
    LoadText(Hills());
    Frame();
    const int drawn = Renderer::Stats().triangles;
    // Seen from the corner, about half of the 64 patches are in view; at full detail each has
    // 2048 triangles.
    EXPECT_GT(drawn, 2048) << "the near patches keep their detail";
    EXPECT_LT(drawn, 64 * 2048 / 4) << "far ones have fewer samples";
}
