#include "engine/ui/UiTextures.h"

void* UiTextures::Id(const Sprite&) { return nullptr; }
bool UiTextures::TopRowFirst(const Sprite&) { return true; }
Vector2 UiTextures::Size(const Sprite&) { return {0, 0}; }
