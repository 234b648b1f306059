/*
 * Scrolls a masked list by wheel, by drag and from code, and checks where the content ends up and
 * which clicks still reach its button. Input goes in as a pointer position or wheel delta, a frame
 * is run, and the content's anchored y then tells how far the list has moved. With 500 units of
 * entries in a 200-unit view, that offset runs from 0 at the top to 300 at the end.
 */
#include "UiFixture.h"
#include "UiProbe.h"
#include "engine/ui/ScrollRect.h"

namespace {
// A 300 × 200 view over a column of ten 50-unit entries (500 units), the first one a button.
std::string ScrollViewJson() {
    std::string entries =
        Element("Entry0", R"("sizeDelta": [100, 50])", R"({"type": "Image"}, {"type": "Button", "onClick": [
                                      {"target": "Probe", "component": "UiProbe", "method": "Poke"}]})");
    for (int i = 1; i < 10; ++i)
        entries += "," + Element("Entry" + std::to_string(i), R"("sizeDelta": [100, 50])", R"({"type": "Image"})");
    return Element(
               "View", R"("sizeDelta": [300, 200])",
               R"({"type": "Image"}, {"type": "RectMask2D"}, {"type": "ScrollRect", "content": "Content",
                       "scrollSensitivity": 30})",
               Element("Content", R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0])",
                       R"({"type": "VerticalLayoutGroup"}, {"type": "ContentSizeFitter", "verticalFit": 1})",
                       entries)) +
           R"(, {"name": "Probe", "components": [{"type": "UiProbe"}]})";
}
}  // namespace

class ScrollView : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LoadUi(ScrollViewJson());
        scroll = Get("Canvas/View").GetComponent<ScrollRect>();
    }
    // Content hangs from the view's top edge by its pivot, so its y is the distance scrolled down.
    float offset() { return Get("Canvas/View/Content").GetComponent<RectTransform>()->anchoredPosition.y; }
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollView, theWheelScrollsWithinTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "starts at the top";
    Input::SetMousePosition({640, 360});
    // Two notches of 30 units each; a negative delta scrolls down.
    Input::AddAxisDelta(InputSource::Mouse, "Mouse ScrollWheel", -2);
    RunFrames(1);
    EXPECT_FLOAT_EQ(offset(), 60);
    for (int i = 0; i < 20; ++i) {
        Input::AddAxisDelta(InputSource::Mouse, "Mouse ScrollWheel", -1);
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(offset(), 300) << "stops at the last entry";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(offset(), 150);
}

TEST_F(ScrollView, aDragFromAButtonScrollsInsteadOfClicking) {
    const Vector2 entry0 = CentreOf("Canvas/View/Content/Entry0");
    Press(entry0);
    // The pointer moves up with the button held, so the list follows by the same 80 units and the
    // press no longer counts as a click.
    Input::SetMousePosition(entry0 + Vector2(0, 80));
    RunFrames(1);
    Release(entry0 + Vector2(0, 80));
    EXPECT_FLOAT_EQ(offset(), 80);
    EXPECT_TRUE(Get("Canvas/Probe").GetComponent<UiProbe>()->calls.empty());
    scroll->setVerticalNormalizedPosition(1);
    RunFrames(1);
    Click(CentreOf("Canvas/View/Content/Entry0"));
    EXPECT_EQ(Get("Canvas/Probe").GetComponent<UiProbe>()->calls.size(), 1u) << "still a button when clicked";
}

TEST_F(ScrollView, entriesScrolledOutOfTheViewTakeNoClicks) {
    Input::SetMousePosition({640, 360});
    Input::AddAxisDelta(InputSource::Mouse, "Mouse ScrollWheel", -1);
    RunFrames(1);
    const Vector2 entry0 = CentreOf("Canvas/View/Content/Entry0");
    // One notch lifts the centre from 435 to 465, past the view's top edge at 460. The point is
    // still inside Entry0's own rectangle, so it takes clipping to the view to keep the click
    // away.
    ASSERT_GT(entry0.y, 460) << "above the view";
    Click(entry0);
    EXPECT_TRUE(Get("Canvas/Probe").GetComponent<UiProbe>()->calls.empty());
}
