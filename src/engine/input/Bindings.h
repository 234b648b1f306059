#pragma once
// The player's controls: which keys, mouse buttons and gamepad controls drive each virtual button
// and axis. They live in "bindings.json" in the data folder, a file the player may edit:
//
//   {
//     "buttons": { "Jump": ["Space", "Gamepad A"], ... },
//     "axes": {
//       "Vertical": [ {"positive": "W", "negative": "S"}, {"control": "Gamepad LeftY"} ],
//       "Mouse X":  [ {"control": "Mouse X", "scale": 0.1} ], ...
//     },
//     "mouseButtons": { "Left": ["Mouse Left", "Gamepad RightTrigger"], "Right": [...], "Middle": [...] },
//     "gamepadDeadZone": 0.2
//   }
//
// Control names:
//   keys              the key's name as printed on a US keyboard: "W", "Space", "Left Shift",
//                     "Return", "Backspace", "Escape", "F1", "`", "PageUp", "Up" ... (physical
//                     positions, so WASD stays under the left hand on any layout)
//   mouse buttons     "Mouse Left", "Mouse Right", "Mouse Middle", "Mouse Back", "Mouse Forward"
//   mouse motion      "Mouse X", "Mouse Y" (pixels, up is positive), "Mouse Wheel" (notches, forward positive)
//   gamepad buttons   "Gamepad A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick",
//                     "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"
//   gamepad analogue  "Gamepad LeftX", "LeftY", "RightX", "RightY" (-1..1, up is positive),
//                     "Gamepad LeftTrigger", "RightTrigger" (0..1; as a button: pressed past half way)
//
// Axis entries either pair two button-like controls (positive minus negative: both held is 0) or
// name one analogue control. `scale` multiplies the value; on the per-frame mouse axes ("Mouse X",
// "Mouse Y", "Mouse ScrollWheel") mouse motion is per pixel or notch and every other control is a
// rate per second at full tilt. Names a file leaves out keep their defaults; an unknown name makes
// the file broken.
//
//   Bindings::Defaults()       the desktop and gamepad layout
//   Bindings::Parse / ToJson   the file's text
//   Bindings::Load             read the file, or write the defaults; a broken file is set aside
#include <array>
#include <map>
#include <string>
#include <vector>

/// One contribution to a virtual axis.
struct AxisBinding {
    std::string positive, negative;  ///< a pair of button-like controls, or
    std::string control;             ///< one analogue control
    float scale = 1;
    bool operator==(const AxisBinding&) const = default;
};

/// The three pointer buttons that Input::GetMouseButton reports.
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct Bindings {
    std::map<std::string, std::vector<std::string>> buttons;  ///< virtual button -> controls
    std::map<std::string, std::vector<AxisBinding>> axes;     ///< virtual axis -> contributions
    std::array<std::vector<std::string>, 3> mouseButtons;     ///< pointer button -> controls
    float gamepadDeadZone = 0.2f;                             ///< stick travel ignored around the centre
    bool operator==(const Bindings&) const = default;

    /// Keyboard and mouse as a desktop player expects them, plus a gamepad layout.
    static Bindings Defaults();
    /// Reads the file's text; names a file leaves out keep their defaults. Throws DataError
    /// (naming `file` and the JSON path) on bad JSON, an unknown name or an unknown control.
    static Bindings Parse(const std::string& text, const std::string& file);
    /// The file's text, every virtual button and axis listed.
    std::string ToJson() const;
    /// Reads `path`; writes the defaults there when it is absent. A broken file is logged,
    /// renamed to `path` + ".broken" (".broken.2" and on when earlier ones are kept), replaced by
    /// the defaults, and the defaults apply.
    static Bindings Load(const std::string& path);
};
