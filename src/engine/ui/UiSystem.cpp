#include "engine/ui/UiSystem.h"

bool UiSystem::HandleEvent(const SDL_Event&) { return false; }
void UiSystem::Frame(Scene&, int, int) {}
void UiSystem::Render() {}
void UiSystem::Shutdown() {}
