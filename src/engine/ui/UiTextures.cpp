/*
 * Gives ImGui draw commands a sprite's texture pointer as their id, and its pixel size.
 */
#include "engine/ui/UiTextures.h"

#include "engine/render/Texture.h"

void* UiTextures::Id(const Sprite& s) { return s.texture.get(); }

Vector2 UiTextures::Size(const Sprite& s) {
    if (!s.texture) return {0, 0};
    return {static_cast<float>(s.texture->width()), static_cast<float>(s.texture->height())};
}
