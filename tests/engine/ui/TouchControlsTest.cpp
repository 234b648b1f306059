/*
 * Checks that on-screen controls feed the Input buttons and axes. The mouse or a numbered touch
 * works a control, the UI turns that into virtual input, and Input reports it one frame later,
 * which is why many checks come after two frames. In window pixels the button is centred at (1040,
 * 160), the stick at (240, 160) and the pad at (840, 510).
 */
#include "UiFixture.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/TouchPad.h"

namespace {
// The pad's image has alpha 0: it is not seen, but it still gives the pad an area that takes the
// pointer.
const std::string kControls =
    Element("Jump", R"("sizeDelta": [100, 100], "anchoredPosition": [400, -200])",
            R"({"type": "Image"}, {"type": "TouchButton", "buttonName": "Jump"})") +
    "," +
    Element("Stick", R"("sizeDelta": [200, 200], "anchoredPosition": [-400, -200])",
            R"({"type": "Image"}, {"type": "TouchJoystick", "movementRange": 50, "handle": "Knob"})",
            Element("Knob", R"("sizeDelta": [60, 60])", R"({"type": "Image"})")) +
    "," +
    Element("Pad", R"("sizeDelta": [400, 300], "anchoredPosition": [200, 150])",
            R"({"type": "Image", "color": [1, 1, 1, 0]}, {"type": "TouchPad", "sensitivity": 2, "pixelScale": 0.1})");
}  // namespace

class TouchControls : public UiFixture {};

TEST_F(TouchControls, aTouchButtonHoldsItsVirtualButtonUntilReleased) {
    LoadUi(kControls);
    Press({1040, 160});
    RunFrames(1);  // the UI feeds after the frame's input stage; the next frame reads it
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::SetMousePosition({10, 10});  // sliding off keeps it held
    RunFrames(2);
    EXPECT_TRUE(Input::GetButton("Jump"));
    Release({10, 10});
    RunFrames(1);
    EXPECT_FALSE(Input::GetButton("Jump"));
    Press({1040, 160});
    // The mouse is still down here, so it is hiding the control that has to release the button.
    Get("Canvas/Jump").SetActive(false);
    RunFrames(2);
    EXPECT_FALSE(Input::GetButton("Jump")) << "hiding the controls lets go";
    Input::SetMouseButton(0, false);
}

TEST_F(TouchControls, theStickFeedsBothAxesWithinItsRange) {
    LoadUi(kControls);
    Press({240 + 25, 160});
    // Far beyond the range of 50 on a diagonal, so the value is cut to length 1 and the knob moves
    // 50 × 0.7071 = 35.36 along each axis. The offset counts from the stick's centre: from the
    // press point it would be (275, -300), and the two axes would differ.
    Input::SetMousePosition({240 + 300, 160 - 300});
    RunFrames(2);
    auto* stick = Get("Canvas/Stick").GetComponent<TouchJoystick>();
    EXPECT_NEAR(stick->value().x, 0.70710678f, 1e-4);
    EXPECT_NEAR(stick->value().y, -0.70710678f, 1e-4);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0.70710678f, 1e-4);
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), -0.70710678f, 1e-4);
    EXPECT_NEAR(CentreOf("Canvas/Stick/Knob").x, 240 + 35.355339f, 1e-3);
    Release({240 + 300, 160 - 300});
    RunFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_EQ(stick->value(), Vector2(0));
}

TEST_F(TouchControls, thePadFeedsEachFramesDragTimesItsSensitivity) {
    LoadUi(kControls);
    Press({840, 510});
    Input::SetMousePosition({840 + 30, 510 - 10});
    RunFrames(1);
    EXPECT_NEAR(Get("Canvas/Pad").GetComponent<TouchPad>()->output().x, 6, 1e-4) << "30 × 0.1 × 2";
    // output() holds the drag in the frame it happened; the axis shows it one frame later.
    RunFrames(1);
    EXPECT_NEAR(Input::GetAxisRaw("Camera X"), 6, 1e-4);
    RunFrames(1);
    EXPECT_NEAR(Input::GetAxisRaw("Camera X"), 0, 1e-6) << "a still finger turns nothing";
    // Back by (-30, +10) pixels, which gives -6 and +2 after the factor 0.1 × 2.
    Input::SetMousePosition({840, 510});
    RunFrames(2);
    EXPECT_NEAR(Input::GetAxisRaw("Camera X"), -6, 1e-4);
    EXPECT_NEAR(Input::GetAxisRaw("Camera Y"), 2, 1e-4);
    Release({840, 510});
}

TEST_F(TouchControls, twoFingersWorkTwoControlsAtOnce) {
    LoadUi(kControls);
    Input::SetTouch(1, {240 + 50, 160});  // the stick, half way right
    Input::SetTouch(2, {1040, 160});      // the jump button
    RunFrames(2);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 1, 1e-4);
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::EndTouch(2);
    // Finger 1 keeps its control after finger 2 lifts; 25 of 50 pixels up gives 0.5.
    Input::SetTouch(1, {240, 160 + 25});
    RunFrames(2);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0, 1e-4) << "the first finger still steers";
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0.5f, 1e-4);
    Input::EndTouch(1);
    RunFrames(2);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
}
