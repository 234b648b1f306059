#include "engine/input/InputDevices.h"

void InputDevices::LoadBindings(const std::string&) {}
void InputDevices::HandleEvent(const SDL_Event&) {}
