#include "engine/input/InputDevices.h"

namespace {
Bindings gBindings;
}

void InputDevices::LoadBindings(const std::string& path) { gBindings = Bindings::Load(path); }
void InputDevices::SetBindings(const Bindings& b) { gBindings = b; }
const Bindings& InputDevices::bindings() { return gBindings; }
void InputDevices::HandleEvent(const SDL_Event&) {}
void InputDevices::Update(float) {}
void InputDevices::ReleaseAll() {}
