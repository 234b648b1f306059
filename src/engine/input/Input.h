#pragma once
// The virtual input layer: named buttons and axes, fed by devices (keyboard, mouse, gamepad),
// on-screen touch controls and the scripted driver of tests, read by components every frame.
//
//   buttons   GetButton (held) / GetButtonDown / GetButtonUp (this frame), UseButtonPress
//   axes      GetAxis (smoothed like a joystick for keys) / GetAxisRaw
//   mouse     GetMouseButton / ...Down / ...Up, mousePosition (pixels, origin bottom-left)
//   sources   SetButton / SetAxis: each source (device, touch, script) holds its own values;
//             a button is held when any source holds it, axes add up
//   frame     BeginFrame: the app calls it once per frame, before anything reads input
//
// Button names: "Mouse", "Action", "Menu", "Run", "Jump", "Crouch", "VehicleCamera",
// "Inventory1".."Inventory3", "Urine", "Cheats", "ShiftUp", "ShiftDown", "Clutch",
// "PCMouseButton", "EmulatorUp/Down/Left/Right/A/B/Start/Select"; for menus "NavigateUp/Down/
// Left/Right", "Submit", "Cancel".
// Axis names: "Horizontal", "Vertical", "Camera X", "Camera Y", "Mouse X", "Mouse Y",
// "Mouse ScrollWheel".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// One finger on a touch screen.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
struct Touch {
    int fingerId = 0;
    /// Window pixels, origin at the bottom left.
    Vector2 position{0};
    TouchPhase phase = TouchPhase::Began;
};

/// Who is feeding a value: values of different sources never overwrite each other.
enum class InputSource { Keyboard = 0, Mouse, Gamepad, Touch, Script, Count };

class Input {
public:
    /// Every virtual button name the game knows.
    static const std::vector<std::string>& ButtonNames();
    /// Every virtual axis name the game knows.
    static const std::vector<std::string>& AxisNames();

    // ---- reading ------------------------------------------------------------------------
    /// True while any source holds the button. Unknown names log one error and read false.
    static bool GetButton(std::string_view name);
    /// True in the frame the button went down.
    static bool GetButtonDown(std::string_view name);
    /// True in the frame the button was released.
    static bool GetButtonUp(std::string_view name);
    /// Takes the button's current press for the caller: GetButtonDown (for the rest of this
    /// frame) and GetButtonUp (at its release) no longer report it to anyone, so one press of
    /// Escape that stops a game on a screen does not also open the pause menu.
    static void UseButtonPress(std::string_view name);
    /// The axis value: -1..1 for movement axes (keys ramp up and back like a stick),
    /// unbounded deltas for the mouse axes.
    static float GetAxis(std::string_view name);
    /// The axis without smoothing.
    static float GetAxisRaw(std::string_view name);
    /// Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pointer position in window pixels, origin at the bottom left.
    static Vector2 mousePosition();
    /// True when any key or button went down this frame, bound or not (splash screens).
    static bool anyKeyDown();
    /// Fingers on the screen this frame.
    static int touchCount();
    static Touch GetTouch(int index);

    // ---- feeding (devices, touch controls, the scripted driver) ------------------------
    static void SetButton(InputSource s, std::string_view name, bool held);
    /// Sets a source's contribution to an axis. Mouse axes are per-frame deltas: they are
    /// cleared at every BeginFrame.
    static void SetAxis(InputSource s, std::string_view name, float value);
    /// Adds to a per-frame delta axis ("Mouse X", "Mouse Y", "Mouse ScrollWheel").
    static void AddAxisDelta(InputSource s, std::string_view name, float delta);
    static void SetMouseButton(int button, bool held);
    /// A device key or button went down (bound to a virtual name or not): anyKeyDown next frame.
    static void NotePress();
    static void SetMousePosition(const Vector2& p);
    /// Reports a finger down or moving (phase is worked out by BeginFrame).
    static void SetTouch(int fingerId, const Vector2& position);
    /// Reports a finger lifted.
    static void EndTouch(int fingerId);
    /// Releases everything every source holds (focus loss, scene change in tests).
    static void ReleaseAll();

    // ---- frame --------------------------------------------------------------------------
    /// Latches this frame's values: computes down/up edges and axis smoothing for `dt` seconds.
    static void BeginFrame(float dt);
    /// Clears the per-frame deltas (called after the frame, before devices add new deltas).
    static void EndFrame();
    /// Forgets all state (new app or test).
    static void Reset();
};
