/*
 * Checks that a slider and a toggle keep their value, their notifications and their visuals in
 * step, whether a change comes from code or from the pointer. UiProbe records what the wired
 * events announce. Pointer positions are window pixels: the slider spans x 440 to 840, so 40
 * pixels make one whole step.
 */
#include "UiFixture.h"
#include "UiProbe.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {
// A 400 × 20 slider from 0 to 10 in whole steps, its handle sliding in a child area of its full
// width, wired to UiProbe.Level with the slider's own value; a toggle wired to UiProbe.Flag.
const std::string kWidgets =
    Element("Slider", R"("sizeDelta": [400, 20])",
            R"({"type": "Image"}, {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3,
                "fillRect": "Fill", "handleRect": "Handle",
                "onValueChanged": [{"target": "Probe", "component": "UiProbe", "method": "Level", "dynamic": true}]})",
            Element("Fill", R"("sizeDelta": [0, 0])", R"({"type": "Image"})") + "," +
                Element("Area", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])", "",
                        Element("Handle", R"("sizeDelta": [20, 0])", R"({"type": "Image"})"))) +
    "," +
    Element("Toggle", R"("sizeDelta": [40, 40], "anchoredPosition": [0, -100])",
            R"({"type": "Image"}, {"type": "Toggle", "isOn": false, "graphic": "Check",
                "onValueChanged": [{"target": "Probe", "component": "UiProbe", "method": "Flag", "dynamic": true}]})",
            Element("Check", R"("sizeDelta": [30, 30])", R"({"type": "Image"})")) +
    R"(, {"name": "Probe", "components": [{"type": "UiProbe"}]})";
}  // namespace

class SliderAndToggle : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LoadUi(kWidgets);
        slider = Get("Canvas/Slider").GetComponent<Slider>();
        toggle = Get("Canvas/Toggle").GetComponent<Toggle>();
        probe = Get("Canvas/Probe").GetComponent<UiProbe>();
    }
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    UiProbe* probe = nullptr;
};

TEST_F(SliderAndToggle, valuesSetFromCodeNotifyOnlyWhenTheyChange) {
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->setValue(7.4f);  // rounds to a whole number
    slider->setValue(7);     // no change
    // Changes the value without a call, which is why no 2 appears in either list.
    slider->SetValueWithoutNotify(2);
    slider->setValue(99);  // clamped
    EXPECT_EQ(seen, (std::vector<float>{7, 10}));
    // The C++ listener and the one wired in JSON hear the same two changes, and loading the slider
    // with value 3 announced nothing. std::to_string prints a float with six decimals.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Level 7.000000", "Level 10.000000"}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);

    toggle->setIsOn(true);
    toggle->setIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(probe->calls.back(), "Flag on");
    // Two slider calls and one toggle call: repeating true and the silent false add nothing.
    EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(SliderAndToggle, dragsMoveTheSliderAndItsVisualsFollow) {
    Press({440 + 100, 360});  // a quarter of the way: 2.5 rounds to 2
    EXPECT_FLOAT_EQ(slider->value(), 2);
    // The bar ends at x 840 and reaches only up to y 370. The held press keeps the slider
    // following the pointer, and the value stops at maxValue.
    Input::SetMousePosition({900, 400});  // past the end and off the slider, still held
    RunFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Release({900, 400});
    slider->setValue(5);
    // The visuals are measured after a frame has laid them out. At 5 of 10 the fill covers half of
    // the 400 pixels and the handle's centre sits at 440 + 200.
    RunFrames(1);
    EXPECT_EQ(Get("Canvas/Slider/Fill").GetComponent<RectTransform>()->screenRect(), (UiRect{440, 350, 200, 20}));
    EXPECT_FLOAT_EQ(CentreOf("Canvas/Slider/Area/Handle").x, 640);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Level 2.000000", "Level 10.000000", "Level 5.000000"}));
}

TEST_F(SliderAndToggle, clicksFlipTheToggleAndShowItsCheckMark) {
    Graphic* check = Get("Canvas/Toggle/Check").GetComponent<Graphic>();
    EXPECT_EQ(check->drawColor().a, 0);
    ClickOn("Canvas/Toggle");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->drawColor().a, 1);
    // Check has an Image but no Toggle of its own, so a click on it is handled by its parent.
    ClickOn("Canvas/Toggle/Check");
    EXPECT_FALSE(toggle->isOn()) << "a click on the check mark is a click on the toggle";
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Flag on", "Flag off"}));
}
