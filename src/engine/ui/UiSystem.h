#pragma once
// The user interface of a scene: canvases and widgets, laid out, hit-tested with the virtual
// input layer's pointer (so scripts and tests click like a player), and drawn through Dear ImGui.
union SDL_Event;
class Scene;

class UiSystem {
public:
    /// Window events the widgets need beyond the pointer (typed text, keys for text fields).
    /// Returns true when the UI took the event (a text field has focus).
    static bool HandleEvent(const SDL_Event& e);
    /// Per frame, after LateUpdate: layout, pointer hits, widget handlers. Works headless.
    static void Frame(Scene& scene, int width, int height);
    /// Draws the widgets of the last Frame into the current GL target (no-op without GL).
    static void Render();
    static void Shutdown();
};
