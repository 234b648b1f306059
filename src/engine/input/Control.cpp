/*
 * Turns control names into kind-and-code pairs and back, using small lookup tables for mouse and
 * gamepad and SDL's own scancode names for keys. A prefix picks the device, and the rest of the
 * name is searched in that device's tables. Parse and Name share the same prefixes and tables, so
 * an entry added to a table works in both directions. Nothing here keeps state between calls.
 */
#include "engine/input/Control.h"

#include <SDL.h>

#include <array>
#include <string>

namespace {
// The trailing space belongs to the prefix: Parse cuts it off with the word and Name puts it back.
// "Mouse" without it is looked up as a key name.
constexpr std::string_view kMousePrefix = "Mouse ";
constexpr std::string_view kPadPrefix = "Gamepad ";

// What code means depends on the table holding the entry, so a code must travel together with its
// Control::Kind.
struct Named {
    std::string_view name;
    int code;
};
constexpr std::array<Named, 5> kMouseButtons{{{"Left", SDL_BUTTON_LEFT},
                                              {"Middle", SDL_BUTTON_MIDDLE},
                                              {"Right", SDL_BUTTON_RIGHT},
                                              {"Back", SDL_BUTTON_X1},
                                              {"Forward", SDL_BUTTON_X2}}};
// The codes must match the numbers InputDevices passes to AddMotion for xrel, yrel and the wheel.
constexpr std::array<Named, 3> kMouseMotion{{{"X", 0}, {"Y", 1}, {"Wheel", 2}}};
constexpr std::array<Named, 15> kPadButtons{{{"A", SDL_CONTROLLER_BUTTON_A},
                                             {"B", SDL_CONTROLLER_BUTTON_B},
                                             {"X", SDL_CONTROLLER_BUTTON_X},
                                             {"Y", SDL_CONTROLLER_BUTTON_Y},
                                             {"Back", SDL_CONTROLLER_BUTTON_BACK},
                                             {"Guide", SDL_CONTROLLER_BUTTON_GUIDE},
                                             {"Start", SDL_CONTROLLER_BUTTON_START},
                                             {"LeftStick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
                                             {"RightStick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
                                             {"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
                                             {"RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                                             {"DPadUp", SDL_CONTROLLER_BUTTON_DPAD_UP},
                                             {"DPadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                                             {"DPadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                                             {"DPadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}}};
constexpr std::array<Named, 6> kPadAxes{{{"LeftX", SDL_CONTROLLER_AXIS_LEFTX},
                                         {"LeftY", SDL_CONTROLLER_AXIS_LEFTY},
                                         {"RightX", SDL_CONTROLLER_AXIS_RIGHTX},
                                         {"RightY", SDL_CONTROLLER_AXIS_RIGHTY},
                                         {"LeftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT},
                                         {"RightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT}}};

// The match is exact, including case. Absence needs an optional because 0 is a real code, for
// example mouse motion "X".
template <size_t N>
std::optional<int> Find(const std::array<Named, N>& table, std::string_view name) {
    for (const auto& n : table)
        if (n.name == name) return n.code;
    return std::nullopt;
}

template <size_t N>
std::string_view NameOf(const std::array<Named, N>& table, int code) {
    for (const auto& n : table)
        if (n.code == code) return n.name;
    return "";
}

// Passes a failed Find straight through, so Parse can chain a lookup and a kind without testing in
// between.
std::optional<Control> Make(Control::Kind kind, std::optional<int> code) {
    if (!code) return std::nullopt;
    return Control{kind, *code};
}
}  // namespace

// "Gamepad LeftY" loses its prefix, misses in kPadButtons, then matches in kPadAxes and becomes a
// PadAxis. Buttons are tried first, so a name present in both tables of a device would resolve to
// the button.
std::optional<Control> Control::Parse(std::string_view name) {
    if (name.starts_with(kMousePrefix)) {
        const auto rest = name.substr(kMousePrefix.size());
        if (auto button = Make(Kind::MouseButton, Find(kMouseButtons, rest))) return button;
        // An unknown name after a known prefix ends here as nullopt; it does not go on to the key
        // lookup.
        return Make(Kind::MouseMotion, Find(kMouseMotion, rest));
    }
    if (name.starts_with(kPadPrefix)) {
        const auto rest = name.substr(kPadPrefix.size());
        if (auto button = Make(Kind::PadButton, Find(kPadButtons, rest))) return button;
        return Make(Kind::PadAxis, Find(kPadAxes, rest));
    }
    // SDL wants a null-terminated string, which a string_view does not guarantee, hence the copy.
    const SDL_Scancode key = SDL_GetScancodeFromName(std::string(name).c_str());
    if (key == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return Control{Kind::Key, key};
}

std::string Control::Name() const {
    switch (kind) {
        case Kind::Key:
            return SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
        case Kind::MouseButton:
            // NameOf gives an empty text for a code missing from the table, which leaves just the
            // prefix.
            return std::string(kMousePrefix) + std::string(NameOf(kMouseButtons, code));
        case Kind::MouseMotion:
            return std::string(kMousePrefix) + std::string(NameOf(kMouseMotion, code));
        case Kind::PadButton:
            return std::string(kPadPrefix) + std::string(NameOf(kPadButtons, code));
        case Kind::PadAxis:
            return std::string(kPadPrefix) + std::string(NameOf(kPadAxes, code));
    }
    // Reached only when kind holds a value outside the enum.
    return "";
}

InputSource Control::source() const {
    switch (kind) {
        case Kind::Key:
            return InputSource::Keyboard;
        case Kind::MouseButton:
        case Kind::MouseMotion:
            return InputSource::Mouse;
        // Covers both gamepad kinds. A kind added to the enum would also land here unless it gets
        // its own case.
        default:
            return InputSource::Gamepad;
    }
}
