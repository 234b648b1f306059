#pragma once
// Keyboard, mouse and gamepads bound to the virtual buttons and axes through the bindings file
// ("bindings.json" in the data folder, written with the defaults when absent; see Bindings.h).
//
//   LoadBindings / SetBindings   choose the controls (App calls LoadBindings at start-up)
//   HandleEvent                  one window event: keys, mouse, game controllers, focus loss
//   Update                       once per frame before Input::BeginFrame: controls bound at a rate
//                                to the per-frame mouse axes (a stick or keys turning "Mouse X")
//   ReleaseAll                   let go of everything the devices hold
//   pressedThisFrame             the key or button that went down this frame (rebinding a control)
//
// Scales (all in the bindings file): mouse motion gives 0.1 on "Mouse X"/"Mouse Y" per pixel, so
// the look sensitivity of about 1.6 feels as the game was tuned; the wheel gives 1 on
// "Mouse ScrollWheel" per notch. The right stick drives "Camera X"/"Camera Y" (-1..1).
// The pointer position is in drawable pixels with the origin at the bottom left.
#include <string>

#include "engine/input/Bindings.h"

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
    /// The bindings name of the key, mouse button or gamepad button that last went down before
    /// this frame's Update ("" when none did).
    static std::string pressedThisFrame();
    /// Reports `control` as pressed, as a device event would (tests, scripts): the next Update
    /// makes it this frame's press.
    static void NotePressed(const std::string& control);
};
