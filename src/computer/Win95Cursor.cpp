/*
 * Tests the pointer against each desktop icon and window button in turn, once per frame. The
 * result stays in isHoveringFile and currentWindow, from which Win95::UpdateCursor opens the icon
 * on a double press; single presses on close and shut-down buttons are dealt with here.
 */
#include "computer/Win95Cursor.h"

#include "computer/Win95.h"
#include "computer/Win95Window.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

void Win95Cursor::Fields(FieldVisitor& f) {
    f("os", os)("cursorRect", cursorRect)("isHoveringFile", isHoveringFile)("isDoubleClick", isDoubleClick);
    f("doubleClickTimer", doubleClickTimer)("doubleClickTimeThreshold", doubleClickTimeThreshold);
    f("currentWindow", currentWindow)("manager", manager);
}

void Win95Cursor::Start() { manager = FindObject("GameManager"); }

namespace {

// A hidden button still has a rectangle, so without this test a closed window's buttons would
// catch presses.
bool Shown(const Ref<RectTransform>& r) { return r && r->gameObject().activeInHierarchy(); }

}  // namespace

void Win95Cursor::Update() {
    if (!os || !cursorRect || !os->isStarted || !os->isSitting) return;
    const Vector2 pointer = cursorRect->position();
    const bool pressed = Input::GetButtonDown("PCMouseButton");
    for (const Ref<Win95Window>& window : os->windows) {
        if (!window) continue;
        // The first match in list order wins and ends the pass, so the flag set here is not
        // cleared by later windows.
        if (window->file && window->file->ContainsScreenPoint(pointer)) {
            currentWindow = window;
            if (window->outline) window->outline->SetActive(true);
            isHoveringFile = true;
            return;
        }
        // Ends up false only when no icon was hit. currentWindow keeps the last icon, so readers
        // must check this flag first.
        isHoveringFile = false;
        if (window->outline) window->outline->SetActive(false);
        if (pressed && Shown(window->close) && window->close->ContainsScreenPoint(pointer)) {
            os->PlayClick();
            if (window->windowGO) window->windowGO->SetActive(false);
            // Leaves the pass so that one press works one button.
            return;
        }
        if (pressed && Shown(window->shutdown) && window->shutdown->ContainsScreenPoint(pointer)) {
            os->PlayClick();
            os->StopPc();
            return;
        }
    }
}

OUTSKIRTS_REGISTER_COMPONENT(Win95Cursor);
