#include "engine/platform/Window.h"

#include "engine/core/Log.h"

std::unique_ptr<Window> Window::Create(const WindowOptions&) {
    Log::Warning("This build has no window yet; running headless");
    return nullptr;
}
