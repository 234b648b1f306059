#pragma once
// The mouse pointer: locked (hidden, relative mouse motion, for mouse look) or free, shown or
// hidden. The state is kept without a window too, so gameplay and tests can read it back.
class Cursor {
public:
    /// Locks the pointer to the window centre with relative motion (true) or frees it (false).
    static void SetLocked(bool locked);
    static bool locked();
    /// Shows or hides the pointer (a locked pointer is hidden whatever this says).
    static void SetVisible(bool visible);
    static bool visible();
    /// Applies the state to the window (called by the window when it opens).
    static void Apply();
};
