#pragma once
// How the UI refers to a sprite's texture in ImGui's draw commands (internal to the UI): the
// texture itself is the id, and the font atlas is the null id. Texture rows start at the bottom,
// so a sprite's v coordinate goes straight through; the atlas keeps ImGui's own rows.
#include "engine/ui/Sprite.h"

class UiTextures {
public:
    /// The id of the sprite's texture, or nullptr when it has none.
    static void* Id(const Sprite& s);
    /// The texture's size in pixels (0, 0 when it has none).
    static Vector2 Size(const Sprite& s);
};
