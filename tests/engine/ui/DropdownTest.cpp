/*
 * Opens a drop-down with simulated clicks and checks the chosen value, the caption and the calls
 * sent to a UiProbe. The fixture loads the same canvas for each test: the drop-down covers y 445
 * to 475, and a button called Behind lies just below it, where the first row of the open list
 * appears. Row positions are read from OptionRect after a frame has run, since the list has to be
 * laid out first.
 */
#include "UiFixture.h"
#include "UiProbe.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiSystem.h"

namespace {
// The dynamic call receives the new value as its argument, so choosing index 2 is recorded as "Add
// 2". The value starts at 1, which is Medium.
const std::string kDropdown =
    Element(
        "Quality", R"("sizeDelta": [200, 30], "anchoredPosition": [0, 100])",
        R"({"type": "Image"}, {"type": "Dropdown", "captionText": "Caption", "value": 1,
                "options": [{"text": "Low"}, {"text": "Medium"}, {"text": "High"}],
                "onValueChanged": [{"target": "Probe", "component": "UiProbe", "method": "Add", "dynamic": true}]})",
        Element("Caption", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])", R"({"type": "Text"})")) +
    "," +
    Element("Behind", R"("sizeDelta": [200, 30], "anchoredPosition": [0, 70])",
            R"({"type": "Image"}, {"type": "Button", "onClick": [
                      {"target": "Probe", "component": "UiProbe", "method": "Poke"}]})") +
    R"(, {"name": "Probe", "components": [{"type": "UiProbe"}]})";
}  // namespace

class DropdownList : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LoadUi(kDropdown);
        // Both pointers belong to the canvas loaded just above, so a test that loaded another one
        // would have to fetch them again.
        dropdown = Get("Canvas/Quality").GetComponent<Dropdown>();
        probe = Get("Canvas/Probe").GetComponent<UiProbe>();
    }
    std::string caption() { return Get("Canvas/Quality/Caption").GetComponent<Text>()->text; }
    Dropdown* dropdown = nullptr;
    UiProbe* probe = nullptr;
};

TEST_F(DropdownList, showsItsOptionAndClampsValuesFromCode) {
    EXPECT_EQ(caption(), "Medium");
    // Three options allow indices 0 to 2, so 7 becomes 2 and the listener is told the clamped
    // value.
    dropdown->setValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption(), "High");
    // Set to 0 first, so that the later step to 1 is a real change.
    dropdown->SetValueWithoutNotify(0);
    dropdown->ClearOptions();
    dropdown->AddOptions({"01", "02"});
    dropdown->setValue(1);
    EXPECT_EQ(caption(), "02");
    // Only the two setValue calls are recorded; the silent set and the changes to the option list
    // notify nobody.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Add 2", "Add 1"}));
}

TEST_F(DropdownList, aClickOpensTheListAndAClickOnAnOptionChoosesIt) {
    ClickOn("Canvas/Quality");
    ASSERT_TRUE(dropdown->expanded());
    RunFrames(1);
    // Rows are 30 high and y is a row's lower edge: row 2 starts at 445 - 90 = 355.
    EXPECT_NEAR(dropdown->OptionRect(2).y, 445 - 3 * 30, 0.5) << "the list opens under the drop-down, a row per option";
    const UiRect low = dropdown->OptionRect(0);
    // Guards the test's premise: Behind has its centre at y 430, inside row 0 (415 to 445).
    // Otherwise the silence of its button would prove nothing.
    ASSERT_TRUE(CentreOf("Canvas/Behind").y > low.y && CentreOf("Canvas/Behind").y < low.y + low.height);
    Click(low.center());
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption(), "Low");
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Add 0"}) << "the button under the list got nothing";
}

TEST_F(DropdownList, aClickBesideTheOpenListOnlyClosesIt) {
    ClickOn("Canvas/Quality");
    RunFrames(1);
    // The pointer is moved without running a frame, so the answer must use its new position.
    Input::SetMousePosition(dropdown->OptionRect(0).center());
    EXPECT_TRUE(UiSystem::IsPointerOverUI()) << "the open list counts as UI";
    Click({100, 100});
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(DropdownList, aLongListOpensAtTheChosenOptionAndScrolls) {
    std::vector<std::string> regions;
    for (int i = 1; i <= 99; ++i) regions.push_back((i < 10 ? "0" : "") + std::to_string(i));
    dropdown->ClearOptions();
    dropdown->AddOptions(regions);
    // Index 49 is the text "50". The 99 rows need 2970 pixels and only 200 are shown, so the list
    // must scroll by itself to show it.
    dropdown->SetValueWithoutNotify(49);
    ClickOn("Canvas/Quality");
    RunFrames(2);
    const float listTop = 445, listBottom = 445 - 200;  // maxListHeight 200 under the drop-down
    UiRect chosen = dropdown->OptionRect(49);
    EXPECT_GT(chosen.y, listBottom);
    EXPECT_LT(chosen.y + chosen.height, listTop) << "the chosen option is in view";
    Input::SetMousePosition(chosen.center());
    Input::AddAxisDelta(InputSource::Mouse, "Mouse ScrollWheel", -1);
    RunFrames(2);
    // Turning the wheel by -1 moves the rows up, which raises y.
    EXPECT_GT(dropdown->OptionRect(49).y, chosen.y) << "the wheel scrolls the list";
    // Read again after scrolling, because the rows have moved. Row 52 lies three rows below the
    // chosen one and holds "53", since the texts count from 1.
    chosen = dropdown->OptionRect(52);
    Click(chosen.center());
    EXPECT_EQ(dropdown->value(), 52);
    EXPECT_EQ(caption(), "53");
}
