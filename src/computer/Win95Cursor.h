#pragma once
// The desktop's pointer. While the computer is on and the player sits at it, it finds the icon
// under it (highlighting it) and works the close and shut-down buttons of the windows; the
// computer moves it and opens icons on a double press (Win95::UpdateCursor).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RectTransform;
class Win95;
class Win95Window;

class Win95Cursor : public Component {
    OUTSKIRTS_COMPONENT(Win95Cursor)
public:
    Ref<Win95> os;
    Ref<RectTransform> cursorRect;
    bool isHoveringFile = false;
    /// A first press waits for its second.
    bool isDoubleClick = false;
    /// Game time of the waiting first press, seconds.
    float doubleClickTimer = 0;
    float doubleClickTimeThreshold = 0.2f;
    Ref<Win95Window> currentWindow;
    /// The save manager; found when the scene starts, not otherwise used.
    Ref<Object> manager;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
};
