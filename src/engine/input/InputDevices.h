#pragma once
// Keyboard, mouse and gamepad bound to the virtual buttons and axes through the bindings file
// ("bindings.json" in the data folder, written with the defaults when absent).
#include <string>

union SDL_Event;

class InputDevices {
public:
    /// Reads the bindings file (or writes the defaults); a broken file is logged and the defaults apply.
    static void LoadBindings(const std::string& path);
    /// Feeds one window event into the virtual input layer.
    static void HandleEvent(const SDL_Event& e);
};
