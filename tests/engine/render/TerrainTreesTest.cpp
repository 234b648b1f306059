// Terrain trees: meshes near, billboards drawn from the mesh far, a dithered cross-fade between.
#include "RenderFixture.h"
#include "engine/render/Terrain.h"

namespace {
// A flat terrain with one red box "tree" 20 m ahead of the camera, lit by white ambient light only.
std::string TreeScene(float billboardDistance, float fadeWidth) {
    return R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 1, 0], "components": [{"type": "Camera",
        "clearFlags": 2, "backgroundColor": "#000000", "farClipPlane": 200}]},
      {"name": "Env", "components": [{"type": "RenderSettings", "ambientLight": "#FFFFFF"}]},
      {"name": "Ground", "position": [-50, 0, -50], "components": [{"type": "Terrain", "heightmapResolution": 3,
        "size": [100, 10, 100], "heights": [0, 0, 0, 0, 0, 0, 0, 0, 0], "castShadows": false,
        "layers": [{"tint": "#000000"}],
        "treeDistance": 150, "treeBillboardDistance": )" +
           std::to_string(billboardDistance) + R"(, "treeCrossFadeWidth": )" + std::to_string(fadeWidth) + R"(,
        "treePrototypes": [{"mesh": "box", "materials": [{"color": "#FF0000", "smoothness": 0}]}],
        "trees": [{"position": [0.5, 0, 0.7], "widthScale": 6, "heightScale": 8}]}]}]})";
}

int RedPixels(const Texture& picture) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) n += Rgb::Of(picture.GetPixel(x, y)).r > 100;
    return n;
}

bool Same(const Texture& a, const Texture& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (Rgb::Of(a.GetPixel(x, y)).r != Rgb::Of(b.GetPixel(x, y)).r) return false;
    return true;
}
}  // namespace

class TerrainTrees : public RenderFixture {
protected:
    std::shared_ptr<Texture> Picture(float billboardDistance, float fadeWidth) {
        LoadText(TreeScene(billboardDistance, fadeWidth));
        return Frame();
    }
};

TEST_F(TerrainTrees, meshAndBillboardCrossFadeOverTheBandAndNotOutsideIt) {
    const auto mesh = Picture(1000, 0), billboard = Picture(0, 0);
    ASSERT_GT(RedPixels(*mesh), 40);
    EXPECT_GT(RedPixels(*billboard), 40) << "the billboard shows the tree drawn from its mesh";
    EXPECT_FALSE(Same(*mesh, *billboard));
    // The tree is 20 m away; a band of 10 m around 25.5 m starts just behind it, one around
    // 14.5 m ends just before it.
    EXPECT_TRUE(Same(*Picture(25.5f, 10), *mesh)) << "at the near end of the band only the mesh is drawn";
    EXPECT_TRUE(Same(*Picture(14.5f, 10), *billboard)) << "at the far end only the billboard";
    const auto middle = Picture(20, 10);
    EXPECT_FALSE(Same(*middle, *mesh));
    EXPECT_FALSE(Same(*middle, *billboard));
    EXPECT_NEAR(RedPixels(*middle), (RedPixels(*mesh) + RedPixels(*billboard)) / 2, 30) << "half of each";
}

TEST_F(TerrainTrees, aTreeMovedOrTheGroundRaisedIsDrawnWhereItNowStands) {
    LoadText(TreeScene(1000, 0));
    const int ahead = RedPixels(*Frame());
    ASSERT_GT(ahead, 40);
    Terrain& ground = *scene().Find("Ground")->GetComponent<Terrain>();
    ground.trees[0].position.x = 0.1f;  // 40 m to the left, out of the view
    EXPECT_EQ(RedPixels(*Frame()), 0);
    ground.trees[0].position.x = 0.5f;
    EXPECT_EQ(RedPixels(*Frame()), ahead);
    // The ground, and the tree on it, 10 m up: drawn as a scene that had it so from the start.
    ground.SetHeights(3, std::vector<float>(9, 1.0f));
    const auto raised = Frame();
    LoadText(TreeScene(1000, 0));
    scene().Find("Ground")->GetComponent<Terrain>()->SetHeights(3, std::vector<float>(9, 1.0f));
    const auto fresh = Frame();
    EXPECT_NE(RedPixels(*fresh), ahead);
    EXPECT_TRUE(Same(*raised, *fresh));
}
