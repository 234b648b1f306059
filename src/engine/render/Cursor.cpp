#include "engine/render/Cursor.h"

#include <SDL.h>

#include "engine/platform/Window.h"

namespace {
bool gLocked = false;
bool gVisible = true;
}  // namespace

void Cursor::SetLocked(bool locked) {
    gLocked = locked;
    Apply();
}

bool Cursor::locked() { return gLocked; }

void Cursor::SetVisible(bool visible) {
    gVisible = visible;
    Apply();
}

bool Cursor::visible() { return gVisible; }

void Cursor::Apply() {
    if (!Window::Main()) return;
    // Relative mode hides the pointer and reports motion without the screen edge stopping it.
    SDL_SetRelativeMouseMode(gLocked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(gVisible && !gLocked ? SDL_ENABLE : SDL_DISABLE);
}
