/*
 * Loads small canvases from JSON text, drives them with simulated mouse input and checks which
 * calls a button makes. Calls wired in the scene are recorded by a UiProbe, while listeners added
 * in code count for themselves. The coordinates are pixels of a 1280 × 720 screen with y growing
 * upwards, so the button in the middle covers x 540 to 740 and y 320 to 400. Where a test expects
 * silence, a click that does work often follows, to show that the position was right.
 */
#include "UiFixture.h"
#include "UiProbe.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace {
// A 200 × 80 button in the middle of the screen, and a probe its clicks call.
const std::string kButton = Element("Button", R"("sizeDelta": [200, 80])",
                                    R"({"type": "Image"}, {"type": "Button", "onClick": [
                                         {"target": "Probe", "component": "UiProbe", "method": "Poke"}]})",
                                    Element("Label", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])",
                                            R"({"type": "Text", "text": "Выход"})")) +
                            R"(, {"name": "Probe", "components": [{"type": "UiProbe"}]})";
}  // namespace

class ButtonClicks : public UiFixture {
protected:
    // Looked up on each call and dereferenced at once, so LoadUi must have run with an object
    // named Probe under the canvas.
    UiProbe& probe() { return *Get("Canvas/Probe").GetComponent<UiProbe>(); }
};

TEST_F(ButtonClicks, fireOnceOnReleaseOverTheButtonNotOnPress) {
    LoadUi(kButton);
    int code = 0;
    Get("Canvas/Button").GetComponent<Button>()->onClick.AddListener([&] { ++code; });
    Press({640, 360});
    EXPECT_TRUE(probe().calls.empty()) << "nothing on press";
    EXPECT_EQ(code, 0);
    // Ten pixels away from the press but still on the button, so a small movement of the hand does
    // not cancel the click.
    Release({650, 370});
    EXPECT_EQ(probe().calls, std::vector<std::string>{"Poke"}) << "the scene-wired call";
    EXPECT_EQ(code, 1) << "the code listener, after it";
    RunFrames(3);
    EXPECT_EQ(code, 1) << "once";
}

TEST_F(ButtonClicks, pressesThatStartOrEndOutsideDoNothing) {
    LoadUi(kButton);
    // Three gestures in turn: wholly outside, pressed inside and released outside, pressed outside
    // and released inside. The single check at the end covers them all.
    Click({100, 100});
    Press({640, 360});
    Release({100, 100});
    Press({100, 100});
    Release({640, 360});
    EXPECT_TRUE(probe().calls.empty());
}

TEST_F(ButtonClicks, hiddenOrDisabledButtonsAndButtonsUnderAPanelDoNotReact) {
    // The panel is 300 wide and starts 500 to the right, from x 990, clear of the button. It comes
    // later in the canvas, so once moved to the middle it lies on top.
    LoadUi(kButton + "," +
           Element("Panel", R"("sizeDelta": [300, 300], "anchoredPosition": [500, 0])",
                   R"({"type": "Image", "color": [0, 0, 0, 0]})"));
    Button& button = *Get("Canvas/Button").GetComponent<Button>();
    button.gameObject().SetActive(false);
    Click({640, 360});
    button.gameObject().SetActive(true);
    button.interactable = false;
    Click({640, 360});
    button.interactable = true;
    Get("Canvas/Panel").GetComponent<RectTransform>()->anchoredPosition = {0, 0};
    RunFrames(1);
    Click({640, 360});
    // The calls add up over the test, so an empty list also covers the clicks on the hidden and
    // the disabled button.
    EXPECT_TRUE(probe().calls.empty()) << "a transparent panel on top still takes the click";
    Get("Canvas/Panel").SetActive(false);
    Click({640, 360});
    // With the panel gone the same click works, so the earlier silence came from those states and
    // not from a wrong position.
    EXPECT_EQ(probe().calls.size(), 1u);
}

TEST_F(ButtonClicks, pointerOverUiIsReportedForGameplay) {
    LoadUi(kButton);
    MoveTo({640, 360});
    EXPECT_TRUE(UiSystem::IsPointerOverUI());
    Input::SetMousePosition({50, 50});
    EXPECT_FALSE(UiSystem::IsPointerOverUI()) << "asked before the UI's turn, at the pointer's new place";
    // The label is stretched over the whole button and drawn above its image, so it is what the
    // ray hits. A click in the middle therefore reaches the Button through its child.
    EXPECT_EQ(UiSystem::Raycast({640, 360}), Get("Canvas/Button/Label").GetComponent<Graphic>());
}

TEST_F(ButtonClicks, sceneCallsPassTheirArgumentsAndShowOrHideObjects) {
    // Each entry passes a different kind of argument, and the component "Object" addresses the
    // target object itself. Extra starts shown and Panel hidden, so the click has to change both.
    LoadUi(Element("Button", R"("sizeDelta": [200, 80])", R"({"type": "Image"}, {"type": "Button", "onClick": [
                       {"target": "Probe", "component": "UiProbe", "method": "Add", "intArgument": 2},
                       {"target": "Probe", "component": "UiProbe", "method": "Say", "stringArgument": "https://x"},
                       {"target": "Probe", "component": "UiProbe", "method": "Hide", "objectArgument": "Extra"},
                       {"target": "Panel", "component": "Object", "method": "SetActive", "boolArgument": true}]})") +
           R"(, {"name": "Probe", "components": [{"type": "UiProbe"}]}, {"name": "Extra"},
              {"name": "Panel", "active": false})");
    Click({640, 360});
    // The probe's record also fixes the order: the calls run as they are listed.
    EXPECT_EQ(probe().calls, (std::vector<std::string>{"Add 2", "Say https://x", "Hide Extra"}));
    EXPECT_FALSE(scene().Find("Canvas/Extra"));
    EXPECT_TRUE(scene().Find("Canvas/Panel"));
}

TEST_F(ButtonClicks, brokenWiringIsLoggedWhenLoadedAndSkippedWhenClicked) {
    // Must exist before LoadUi, because the wiring errors are logged during loading and not at the
    // click.
    LogCapture log;
    LoadUi(Element("Button", R"("sizeDelta": [200, 80])", R"({"type": "Image"}, {"type": "Button", "onClick": [
                       {"target": "Probe", "component": "UiProbe", "method": "Explode"},
                       {"target": "Plain", "component": "UiProbe", "method": "Poke"},
                       {"target": "Probe", "component": "UiProbe", "method": "Poke"}]})") +
           R"(, {"name": "Probe", "components": [{"type": "UiProbe"}]}, {"name": "Plain"})");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UiProbe.Explode is not a callable method"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Plain\" has no UiProbe"));
    Click({640, 360});
    // The two broken entries come first in the list, so this also shows that they do not stop the
    // ones after them.
    EXPECT_EQ(probe().calls, std::vector<std::string>{"Poke"}) << "the good call still runs";
}

TEST_F(ButtonClicks, aHandlerThatHidesItsOwnPanelEndsThePressCleanly) {
    LoadUi(Element("Panel", R"("sizeDelta": [400, 400])", R"({"type": "Image"})",
                   Element("Close", R"("sizeDelta": [200, 80])", R"({"type": "Image"}, {"type": "Button", "onClick": [
                           {"target": "Panel", "component": "Object", "method": "SetActive", "boolArgument": false}]})")));
    // The handler only deactivates the panel and does not destroy it, so this reference stays
    // valid after the click.
    Object& panel = Get("Canvas/Panel");
    Click({640, 360});
    EXPECT_FALSE(panel.activeSelf());
    // The pointer has not moved; the answer changes because the panel beneath it is no longer
    // shown.
    EXPECT_FALSE(UiSystem::IsPointerOverUI());
}

TEST_F(ButtonClicks, aLockedCursorLeavesTheMouseToGameplay) {
    LoadUi(kButton);
    Press({640, 360});
    // The lock falls between press and release, so the release over the button must not complete
    // the click.
    Cursor::SetLocked(true);
    RunFrames(1);
    Release({640, 360});
    EXPECT_FALSE(UiSystem::IsPointerOverUI());
    Click({640, 360});
    // The lock is static state, so it is lifted here both for the last click and for the tests
    // that follow.
    Cursor::SetLocked(false);
    EXPECT_TRUE(probe().calls.empty()) << "neither the press that the lock cut short nor clicks while locked";
    Click({640, 360});
    EXPECT_EQ(probe().calls.size(), 1u);
}

TEST_F(ButtonClicks, copiesOfATemplateStackInAListAndCallIntoThemselves) {
    // A list entry whose click hides its own badge; entries are made from it at run time.
    LoadUi(Element("List", R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 0])",
                   R"({"type": "VerticalLayoutGroup"}, {"type": "ContentSizeFitter", "verticalFit": 1})") +
           "," +
           Element("Template", R"("sizeDelta": [200, 40])", R"({"type": "Image"}, {"type": "Button", "onClick": [
                       {"target": "Badge", "component": "Object", "method": "SetActive", "boolArgument": false}]})",
                   Element("Badge", R"("sizeDelta": [10, 10])", R"({"type": "Image", "raycastTarget": false})")));
    Object& templ = Get("Canvas/Template");
    Object& list = Get("Canvas/List");
    std::vector<int> clicked;
    for (int i = 0; i < 3; ++i) {
        Object& entry = Instantiate(templ, &list.transform());
        // The index is captured by value, since each listener runs long after its turn of the loop
        // has ended.
        entry.GetComponent<Button>()->onClick.AddListener([&clicked, i] { clicked.push_back(i); });
    }
    // Hidden only now, so that the entries are copied from an active template.
    templ.SetActive(false);
    RunFrames(1);
    // Rows are 40 high and stack down from the top edge at 720: the first spans 680 to 720, the
    // second 640 to 680, with its middle at 660.
    Click({100, 720 - 60});  // the second entry
    EXPECT_EQ(clicked, std::vector<int>{1});
    auto badgeShown = [&](int entry) {
        return list.transform().GetChild(entry)->Find("Badge")->gameObject().activeSelf();
    };
    // The template's call targets its Badge, and in a copy that target must become the copy's own
    // child. If it still pointed at the original, the template's badge would be hidden instead.
    EXPECT_FALSE(badgeShown(1)) << "its own badge is hidden";
    EXPECT_TRUE(badgeShown(0));
    EXPECT_TRUE(templ.transform().Find("Badge")->gameObject().activeSelf());
}
