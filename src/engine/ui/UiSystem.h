#pragma once
// The user interface of a scene: canvases and widgets, laid out, hit-tested with the virtual
// input layer's pointer (so scripts and tests click like a player) and the fingers of a touch
// screen, and drawn through Dear ImGui.
//
//   frame      HandleEvent (window events) / Frame (layout, pointer, handlers; also headless) /
//              Render (draws the last Frame; needs GL) / Shutdown
//   queries    IsPointerOverUI / Raycast / focusedInputField / focusedSelectable
//   keys       "NavigateUp/Down/Left/Right" move a focus frame between the widgets a click could
//              reach, "Submit" presses or flips the focused one, left and right move a slider
//
// Within a frame the UI runs after LateUpdate: widget handlers (onClick, ...) fire then, and the
// touch controls' values reach the virtual input layer at the next frame's input stage.
#include "engine/core/Math.h"

union SDL_Event;
class Scene;
class Graphic;
class InputField;
class Selectable;

class UiSystem {
public:
    /// Window events the widgets need beyond the pointer (typed text, keys for text fields,
    /// touch-screen fingers). Returns true when the UI took the event (a text field has focus).
    static bool HandleEvent(const SDL_Event& e);
    /// Per frame, after LateUpdate: layout, pointer hits, widget handlers. Works headless.
    static void Frame(Scene& scene, int width, int height);
    /// Draws the widgets of the last Frame into the current GL target (no-op without GL).
    static void Render();
    static void Shutdown();

    /// True when the mouse is over a raycast target (or an open drop-down list, or holds a press
    /// on a widget), so gameplay can leave the click to the UI. False while the cursor is locked
    /// for mouse look. Uses the last frame's layout at the pointer's current position.
    static bool IsPointerOverUI();
    /// The topmost raycast-target graphic at a window point (pixels, origin bottom-left): of the
    /// screen-space canvases, else of a world-space canvas seen there; nullptr when none.
    static Graphic* Raycast(const Vector2& screenPoint);
    /// The text field being edited, or nullptr.
    static InputField* focusedInputField();
    /// The widget with the keyboard and gamepad focus (the mouse moves it too), or nullptr.
    static Selectable* focusedSelectable();
    /// This frame's key presses are not menu moves (a controls menu took the key as a binding).
    static void IgnoreKeysThisFrame();
};
