/*
 * Holds the parts of one icon that Win95 and Win95Cursor act on, and labels cartridge icons.
 */
#include "computer/Win95Window.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void Win95Window::Fields(FieldVisitor& f) {
    f("windowGO", windowGO)("file", file)("close", close)("outline", outline)("isGame", isGame);
    f("gameName", gameName)("appName", appName)("isBrowser", isBrowser)("shutdown", shutdown);
}

void Win95Window::Start() {
    // "maze" becomes "maze.exe"; other icons keep their text.
    if (isGame && appName) appName->text = gameName + ".exe";
}

OUTSKIRTS_REGISTER_COMPONENT(Win95Window);
