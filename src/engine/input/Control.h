#pragma once
// One physical control named in the bindings file ("W", "Mouse Left", "Gamepad LeftY"), resolved
// to the device code the event pump reports. See Bindings.h for the names.
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

struct Control {
    enum class Kind { Key, MouseButton, MouseMotion, PadButton, PadAxis };
    Kind kind = Kind::Key;
    int code = 0;  ///< scancode, SDL mouse button, motion (0 X, 1 Y, 2 wheel), controller button or axis

    /// The control named `name`, or nullopt when there is none of that name.
    static std::optional<Control> Parse(std::string_view name);
    /// Its name in the bindings file (Parse reads it back to the same control).
    std::string Name() const;
    /// Keys, buttons and gamepad axes (pressed past half way) can drive a virtual button.
    bool buttonLike() const { return kind != Kind::MouseMotion; }
    /// Mouse motion and gamepad axes give a value rather than a press.
    bool analogue() const { return kind == Kind::MouseMotion || kind == Kind::PadAxis; }
    /// The input source whose values this control feeds.
    InputSource source() const;
    bool operator==(const Control&) const = default;
};
