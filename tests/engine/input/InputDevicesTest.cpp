/*
 * Hands SDL events to InputDevices and reads the outcome through the virtual buttons and axes of
 * Input. The builders fill in hand-made events; the fixture puts them into frames. Send closes the
 * last frame and delivers events, and Frame starts the next one and leaves it open, so
 * expectations belong after Frame and before the next Send. The last test takes its events from
 * SDL's own queue, through a virtual controller.
 */
#include <SDL.h>

#include <initializer_list>

#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "support/SceneFixture.h"

namespace {
constexpr float kFrame = 1.0f / 60;
// Shared by the button and axis builders, so that their events come from one and the same
// controller.
constexpr SDL_JoystickID kPad = 7;

SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}
// A "which" of 0 stands for a real mouse here; SDL marks mouse events made from touches with
// SDL_TOUCH_MOUSEID. SDL counts y downwards from the top of the window.
SDL_Event MouseButton(Uint8 button, bool down, int x = 0, int y = 0, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// Position and movement are separate fields and neither is worked out from the other, so a caller
// that wants both to agree must pass matching numbers.
SDL_Event Motion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}
// The whole-number field is cut towards zero: 0.5 notches give y = 0 and keep the half only in
// preciseY.
SDL_Event Wheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<Sint32>(notches);
    return e;
}
SDL_Event PadButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = kPad;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}
SDL_Event PadAxis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kPad;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    return e;
}
SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}
}  // namespace

// The app of the fixture has loaded the default bindings from its fresh data folder. Frames run
// as the app runs them: events, the devices' update, BeginFrame, reading, EndFrame.
class Devices : public SceneFixture {
protected:
    // The old frame is closed before the events go in, so they count for the next frame and not
    // for the one just read.
    void Send(std::initializer_list<SDL_Event> events) {
        EndLastFrame();
        for (const auto& e : events) InputDevices::HandleEvent(e);
    }
    // Update comes before BeginFrame so that what the devices add for this frame is there when the
    // frame is taken.
    void Frame() {
        EndLastFrame();
        InputDevices::Update(kFrame);
        Input::BeginFrame(kFrame);
        inFrame_ = true;
    }
    // The flag lets Send and Frame both call this: the second call in a row does nothing, and
    // EndFrame runs once for each frame begun.
    void EndLastFrame() {
        if (inFrame_) Input::EndFrame();
        inFrame_ = false;
    }

private:
    bool inFrame_ = false;
};

TEST_F(Devices, keysPressHoldAndReleaseTheirVirtualButtons) {
    Send({Key(SDL_SCANCODE_SPACE, true)});
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Send({Key(SDL_SCANCODE_SPACE, true)});  // key repeat
    Frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    Send({Key(SDL_SCANCODE_SPACE, false)});
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(Devices, twoKeysOfOneButtonHoldItUntilBothAreUp) {
    // The three events land in one frame, and what counts is the state they leave: Enter is up
    // again, but the keypad's Enter still holds the button.
    Send({Key(SDL_SCANCODE_RETURN, true), Key(SDL_SCANCODE_KP_ENTER, true), Key(SDL_SCANCODE_RETURN, false)});
    Frame();
    EXPECT_TRUE(Input::GetButton("EmulatorStart"));
    Send({Key(SDL_SCANCODE_KP_ENTER, false)});
    Frame();
    EXPECT_FALSE(Input::GetButton("EmulatorStart"));
}

TEST_F(Devices, keyPairsCombineOnTheirAxis) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float vertical;
    };
    // Opposite keys cancel to 0, and two keys for the same direction give 1, not 2.
    const std::vector<Case> cases = {{{}, 0},
                                     {{SDL_SCANCODE_W}, 1},
                                     {{SDL_SCANCODE_S}, -1},
                                     {{SDL_SCANCODE_W, SDL_SCANCODE_S}, 0},
                                     {{SDL_SCANCODE_W, SDL_SCANCODE_UP}, 1},
                                     {{SDL_SCANCODE_UP, SDL_SCANCODE_S}, 0}};
    for (const auto& c : cases) {
        // Without this the keys of the case before would still be held and would count in this
        // one.
        InputDevices::ReleaseAll();
        for (auto k : c.held) InputDevices::HandleEvent(Key(k, true));
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.held.size() << " keys";
    }
    // Up and S are still held from the last case, but they act on Vertical only.
    Send({Key(SDL_SCANCODE_A, true)});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
}

TEST_F(Devices, leftMouseIsThePointerButtonAndTheComputersClick) {
    Send({MouseButton(SDL_BUTTON_LEFT, true, 10, 20)});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButtonDown("PCMouseButton"));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // The release and the press share a frame, so one button's edge must not disturb the other's.
    Send({MouseButton(SDL_BUTTON_LEFT, false, 10, 20), MouseButton(SDL_BUTTON_RIGHT, true, 10, 20)});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(Devices, mouseMotionGivesScaledDeltasForOneFrameAndABottomLeftPosition) {
    // Traced: x gives (10 + 4) * 0.1 = 1.4, and y gives -5 * 0.1 with the sign turned, so 0.5. The
    // position is taken from the last motion, with 20 from the top becoming height - 20 from the
    // bottom.
    Send({Motion(100, 20, 10, -5), Motion(104, 20, 4, 0), Wheel(2)});
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.4f, 1e-5) << "0.1 per pixel, motions add up";
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), 0.5f, 1e-5) << "moving up is positive";
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2);
    EXPECT_EQ(Input::mousePosition(), Vector2(104, app_->height() - 20));
    // No events come in between, so the movement of the frame before must be gone.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(Devices, touchesPosingAsTheMouseAreLeftToTheOnScreenControls) {
    Send({MouseButton(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID), Motion(50, 50, 40, 40, SDL_TOUCH_MOUSEID)});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(Devices, gamepadSticksHaveADeadZoneAndReachFullTravel) {
    // 3000 of 32767 is about 0.09 of the travel, which must fall within the default dead zone.
    Send({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -3000)});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0) << "resting drift is ignored";
    // The negative end of Sint16 is one step longer than the positive end, yet full travel must
    // read as 1.
    Send({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768)});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1) << "pushing up walks forward";
    // Half the travel must read as less than half, since the range starts anew at the edge of the
    // dead zone. With a linear rescale and a dead zone of 0.2, for example, it would be (0.5 -
    // 0.2) / 0.8 = 0.375.
    Send({PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -16384)});
    Frame();
    EXPECT_GT(Input::GetAxisRaw("Vertical"), 0.3f);
    EXPECT_LT(Input::GetAxisRaw("Vertical"), 0.5f) << "rescaled past the dead zone";
}

TEST_F(Devices, gamepadButtonsTriggersAndLookStick) {
    Send({PadButton(SDL_CONTROLLER_BUTTON_A, true), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767),
          PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)});
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the right trigger is the primary button";
    EXPECT_TRUE(Input::GetButton("Mouse"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Camera X"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0) << "the stick looks through the camera axes only";
    Send({PadButton(SDL_CONTROLLER_BUTTON_A, false), PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)});
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(Devices, controlsBoundToAMouseAxisAddTheirRateEveryFrame) {
    Bindings b = Bindings::Defaults();
    // The entries are positive key, negative key, control and scale; each uses either the pair of
    // keys or the control and leaves the other empty.
    b.axes["Mouse X"].push_back({"", "", "Gamepad RightX", 90});
    b.axes["Mouse Y"].push_back({"PageUp", "PageDown", "", 30});
    InputDevices::SetBindings(b);
    // On a mouse axis the scale is a rate per second. X gets 10 * 0.1 = 1 from the mouse plus 90 /
    // 60 = 1.5 from the stick, so 2.5; Y gets -30 / 60 = -0.5. In the second frame the mouse is
    // still, and X is 1.5 alone.
    Send({PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), Key(SDL_SCANCODE_PAGEDOWN, true), Motion(0, 0, 10, 0)});
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1 + 90 * kFrame, 1e-4) << "the mouse's pixels plus the stick's share";
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -30 * kFrame, 1e-4);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 90 * kFrame, 1e-4) << "one frame's share, not a sum";
}

TEST_F(Devices, losingFocusReleasesWhatTheDevicesHoldButNotTouchControls) {
    // Set directly under the Touch source, past the devices, so their release must leave it held.
    Input::SetButton(InputSource::Touch, "Crouch", true);
    Send({Key(SDL_SCANCODE_W, true), Key(SDL_SCANCODE_LSHIFT, true), MouseButton(SDL_BUTTON_LEFT, true),
          PadButton(SDL_CONTROLLER_BUTTON_X, true), PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767)});
    Frame();
    // Run has to be held first, or the release checked below would prove nothing.
    ASSERT_TRUE(Input::GetButton("Run"));
    Send({FocusLost()});
    Frame();
    // The forced release shows up as an ordinary button-up, so code waiting for that edge still
    // gets it.
    EXPECT_TRUE(Input::GetButtonUp("Run"));
    EXPECT_TRUE(Input::GetButtonUp("Action"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_TRUE(Input::GetButton("Crouch"));
}

// A real SDL game controller (SDL's virtual one), from the device-added event to its removal.
TEST_F(Devices, connectedControllersAreOpenedAndTheirRemovalReleasesTheirButtons) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The update makes SDL look at the virtual controller and queue its changes as events. The old
    // frame is closed before they are handled, as in Send.
    auto pump = [this] {
        SDL_GameControllerUpdate();
        EndLastFrame();
        for (SDL_Event e; SDL_PollEvent(&e);) InputDevices::HandleEvent(e);
    };
    // Delivers the device-added event, on which the devices open the controller; the lookup below
    // depends on it.
    pump();
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));  // open ones only
    ASSERT_NE(joystick, nullptr) << "the devices opened the controller";
    // This only sets the state of the virtual pad; the next pump turns it into an event.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    pump();
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Menu"));
    // Start is never set back to 0, so the button-up checked below can only come from the removal.
    SDL_JoystickDetachVirtual(index);
    pump();
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Menu"));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
