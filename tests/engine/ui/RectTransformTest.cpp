/*
 * Checks the pixel rectangles that canvas scaling, anchors, transforms and layout groups produce.
 * The layout tests build a small tree from JSON, lay it out for a chosen window size through
 * RectAt and compare the result with hand-worked numbers. Rectangles are x, y, width and height in
 * window pixels, with the origin at the bottom left and y pointing up.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

class RectLayout : public UiFixture {
protected:
    // Runs a whole UI frame at the given size before reading, so the result reflects changes made
    // since the last frame and one scene can be measured at several window sizes.
    UiRect RectAt(const std::string& path, int width, int height) {
        UiSystem::Frame(scene(), width, height);
        return Get(path).GetComponent<RectTransform>()->screenRect();
    }
};

TEST(CanvasScaling, scaleWithScreenSizeBlendsWidthAndHeight) {
    CanvasScaler s;
    struct Case {
        float w, h, match, scale;
    } cases[] = {{1280, 720, 0.5f, 1}, {1920, 1080, 0.5f, 1.5f}, {2560, 720, 0.5f, 1.41421356f},
                 {2560, 720, 0, 2},    {2560, 720, 1, 1},        {640, 360, 0.5f, 0.5f}};
    // The two ratios to 1280 × 720 blend geometrically: 2560 × 720 gives 2 and 1, and halfway
    // between them is √2, not 1.5. Match 0 takes the width's ratio alone and match 1 the height's.
    for (const Case& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFor(c.w, c.h), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
    }
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2;
    EXPECT_EQ(s.ScaleFor(640, 360), 2);
}

TEST_F(RectLayout, anchorsAndPivotGiveTheScreenRectAtEverySize) {
    // A 200 × 50 bar 20 units in from the top-right corner, with a child stretched inside it
    // with a 10-unit margin, and a child pinned to the bar's left edge.
    LoadUi(Element("Bar", R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [200, 50],
                              "anchoredPosition": [-20, -20])",
                   "",
                   Element("Fill", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20])", "") + "," +
                       Element("Dot", R"("anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                         "sizeDelta": [10, 10], "anchoredPosition": [5, 0])",
                               "")));
    // The pivot lands at (1280 - 20, 720 - 20) = (1260, 700) and is the bar's top-right corner, so
    // a size of 200 × 50 puts the lower-left corner at (1060, 650).
    EXPECT_EQ(RectAt("Canvas/Bar", 1280, 720), (UiRect{1060, 650, 200, 50}));
    EXPECT_EQ(RectAt("Canvas/Bar/Fill", 1280, 720), (UiRect{1070, 660, 180, 30}));
    EXPECT_EQ(RectAt("Canvas/Bar/Dot", 1280, 720), (UiRect{1065, 670, 10, 10}));
    // 1.5 times bigger on a 1920 × 1080 window: everything scales, the corner stays.
    EXPECT_EQ(RectAt("Canvas/Bar", 1920, 1080), (UiRect{1590, 975, 300, 75}));
    EXPECT_EQ(RectAt("Canvas/Bar/Fill", 1920, 1080), (UiRect{1605, 990, 270, 45}));
    EXPECT_EQ(RectAt("Canvas/Bar/Dot", 1920, 1080), (UiRect{1597.5f, 1005, 15, 15}));
}

TEST_F(RectLayout, scaleOfTheTransformAppliesAroundThePivotToChildrenToo) {
    LoadUi(Element("Map", R"("sizeDelta": [100, 100], "pivot": [0, 0])", "",
                   Element("Marker", R"("sizeDelta": [10, 10], "anchoredPosition": [20, 0])", "")));
    Get("Canvas/Map").transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(RectAt("Canvas/Map", 1280, 720), (UiRect{640, 360, 200, 200}));
    // Marker's anchor is the middle of Map: (50 + 20, 50) in Map's units, doubled to (140, 100),
    // puts its centre at (780, 460). Its own size doubles too.
    EXPECT_EQ(RectAt("Canvas/Map/Marker", 1280, 720), (UiRect{770, 450, 20, 20}));
    RectTransform& marker = *Get("Canvas/Map/Marker").GetComponent<RectTransform>();
    EXPECT_TRUE(marker.ContainsScreenPoint({775, 455}));
    EXPECT_FALSE(marker.ContainsScreenPoint({795, 455}));
    // Local points are measured from the pivot, here Marker's centre, so that point gives zero.
    const Vector2 local = marker.ScreenToLocal({780, 460});
    EXPECT_NEAR(local.x, 0, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
}

TEST_F(RectLayout, aColumnWithAFitterStacksRunTimeEntriesAndGrows) {
    LoadUi(Element("List", R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 0])",
                   R"({"type": "VerticalLayoutGroup", "spacing": 5, "padding": {"left": 10, "right": 10, "top": 4}},
                      {"type": "ContentSizeFitter", "verticalFit": 1})"));
    Object& list = Get("Canvas/List");
    for (int i = 0; i < 3; ++i) {
        Object& entry = scene().CreateObject("Entry" + std::to_string(i), &list.transform());
        // The width of 50 gets overridden: the column stretches its entries to 300 - 10 - 10 = 280
        // but keeps their heights of 40, 50 and 60.
        entry.AddComponent<RectTransform>().sizeDelta = {50, 40 + 10.0f * i};
    }
    RunFrames(1);
    EXPECT_EQ(RectAt("Canvas/List", 1280, 720), (UiRect{0, 720 - 164, 300, 164})) << "4 + 40 + 5 + 50 + 5 + 60";
    EXPECT_EQ(RectAt("Canvas/List/Entry0", 1280, 720), (UiRect{10, 720 - 44, 280, 40})) << "full width, own height";
    EXPECT_EQ(RectAt("Canvas/List/Entry2", 1280, 720), (UiRect{10, 720 - 164, 280, 60}));
    Get("Canvas/List/Entry1").SetActive(false);
    RunFrames(1);
    EXPECT_EQ(RectAt("Canvas/List/Entry2", 1280, 720).y, 720 - 4 - 40 - 5 - 60) << "hidden entries leave no gap";
}

TEST_F(RectLayout, aGridFillsRowsThenColumns) {
    LoadUi(Element(
        "Grid", R"("sizeDelta": [330, 400], "pivot": [0, 1], "anchoredPosition": [0, 0])",
        R"({"type": "GridLayoutGroup", "cellSize": [100, 50], "spacing": [10, 10]})",
        Element("A", "", "") + "," + Element("B", "", "") + "," + Element("C", "", "") + "," + Element("D", "", "")));
    // Three cells with two gaps need 320 of the 330 units and a fourth would need 430, so D starts
    // the second row, 50 + 10 below A.
    EXPECT_EQ(RectAt("Canvas/Grid/A", 1280, 720), (UiRect{640, 310, 100, 50}));
    EXPECT_EQ(RectAt("Canvas/Grid/C", 1280, 720), (UiRect{860, 310, 100, 50}));
    EXPECT_EQ(RectAt("Canvas/Grid/D", 1280, 720), (UiRect{640, 250, 100, 50}));
}
