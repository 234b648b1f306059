/*
 * Sets buttons and axes on Input by source, without devices, and steps frames by hand to check
 * edges, ramps and deltas. The same readings then check InputScript, which applies the timed lines
 * of a text up to a given moment.
 */
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "support/SceneFixture.h"

class VirtualInput : public SceneFixture {};

TEST_F(VirtualInput, buttonsReportDownHeldAndUpOncePerFrameAcrossSources) {
    Input::SetButton(InputSource::Keyboard, "Jump", true);
    Input::BeginFrame(1.0f / 60);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Input::SetButton(InputSource::Touch, "Jump", true);
    // Touch takes over in the frame in which the key lets go. The button is down while at least
    // one source holds it, so neither edge appears.
    Input::SetButton(InputSource::Keyboard, "Jump", false);
    Input::BeginFrame(1.0f / 60);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump")) << "the touch button still holds it";
    Input::SetButton(InputSource::Touch, "Jump", false);
    Input::BeginFrame(1.0f / 60);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    Input::BeginFrame(1.0f / 60);
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
}

TEST_F(VirtualInput, axesRampForKeysAndMouseDeltasLastOneFrame) {
    Input::SetAxis(InputSource::Keyboard, "Vertical", 1);
    // The smoothed axis moves 3 per second: 0.1 s gives 0.3. Another 0.5 s would reach 1.8, but it
    // stops at the target of 1. The raw value is there at once.
    Input::BeginFrame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
    Input::BeginFrame(0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    Input::AddAxisDelta(InputSource::Mouse, "Mouse X", 4);
    Input::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4);
    Input::EndFrame();
    Input::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(VirtualInput, unknownNamesReadAsReleasedWithOneLoggedError) {
    LogCapture capture;
    EXPECT_FALSE(Input::GetButton("Fly"));
    // A second question about the same name must not log a second error.
    EXPECT_FALSE(Input::GetButtonDown("Fly"));
    int errors = 0;
    for (auto& l : capture.Lines()) errors += l.text.find("\"Fly\"") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(VirtualInput, scriptsReplayTimedEventsAndRejectBadLines) {
    InputScript s =
        InputScript::Parse("0.5 press Run\n1.0 tap Jump # hop\n1.0 axis Camera X -0.5\n2 release Run\n", "s.txt");
    // At 0.6 only the line for 0.5 is due.
    s.Apply(0.6, 720);
    Input::BeginFrame(0.1f);
    EXPECT_TRUE(Input::GetButton("Run"));
    s.Apply(1.0, 720);
    Input::BeginFrame(0.1f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Camera X"), -0.5f);
    // No line is due between 1.0 and 1.1; the release belongs to the tap itself.
    s.Apply(1.1, 720);
    Input::BeginFrame(0.1f);
    EXPECT_TRUE(Input::GetButtonUp("Jump")) << "a tap lasts one frame";
    s.Apply(2.0, 720);
    Input::BeginFrame(0.1f);
    EXPECT_FALSE(Input::GetButton("Run"));
    EXPECT_TRUE(s.finished());

    // The left button held over many frames, as a key turned in a lock is.
    InputScript hold = InputScript::Parse("0 mousedown 640 360\n1 mouseup 640 360\n", "h.txt");
    for (double at : {0.0, 0.5}) {
        hold.Apply(at, 720);
        Input::BeginFrame(0.1f);
        EXPECT_TRUE(Input::GetMouseButton(0)) << at;
    }
    hold.Apply(1.0, 720);
    Input::BeginFrame(0.1f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // In turn: a time that is no number, an unknown button, an unknown command, a value that is no
    // number, and positions missing in part or altogether.
    for (const char* bad : {"x press Run", "1 press Fly", "1 jump", "1 axis Vertical x", "1 click 10", "1 mousedown"}) {
        EXPECT_THROW(InputScript::Parse(bad, "bad.txt"), std::runtime_error) << bad;
    }
}
