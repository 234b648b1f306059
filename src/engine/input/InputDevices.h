#pragma once
// Keyboard, mouse and gamepads bound to the virtual buttons and axes through the bindings file
// ("bindings.json" in the data folder, written with the defaults when absent; see Bindings.h).
//
//   LoadBindings / SetBindings   choose the controls (App calls LoadBindings at start-up)
//   HandleEvent                  one window event: keys, mouse, game controllers, focus loss
//   Update                       once per frame before Input::BeginFrame: stick look as mouse motion
//   ReleaseAll                   let go of everything the devices hold
//
// Scales: mouse motion gives 0.1 on "Mouse X"/"Mouse Y" per pixel (so the look sensitivity of
// about 1.6 turns 0.16 degrees per pixel), the wheel 1 on "Mouse ScrollWheel" per notch, and a
// stick held fully over 90 per second on the look axes (about 150 degrees per second); all are in the bindings file.
// The pointer position is in drawable pixels with the origin at the bottom left.
#include "engine/input/Bindings.h"

#include <string>

union SDL_Event;

class InputDevices {
public:
    /// Reads the bindings file (or writes the defaults); a broken file is logged and the defaults apply.
    static void LoadBindings(const std::string& path);
    /// Uses `b` from now on (tests, a controls menu); everything held is released first.
    static void SetBindings(const Bindings& b);
    /// The bindings in use.
    static const Bindings& bindings();
    /// Feeds one window event into the virtual input layer.
    static void HandleEvent(const SDL_Event& e);
    /// Adds this frame's share of rate-bound look controls (gamepad sticks) to the mouse axes.
    static void Update(float dt);
    /// Releases every key, button and stick the devices hold (focus loss does it by itself).
    static void ReleaseAll();
};
