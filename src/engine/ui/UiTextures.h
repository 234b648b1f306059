#pragma once
// How the UI draws a sprite's texture (internal to the UI): its id for ImGui's draw commands and
// the order of its rows.
#include "engine/ui/Sprite.h"

class UiTextures {
public:
    /// The texture's ImGui id (its GL name), or nullptr when it has none (no GL, not uploaded).
    static void* Id(const Sprite& s);
    /// True for textures stored with the picture's top row first (loaded images); false for
    /// render targets, whose first row is the bottom one.
    static bool TopRowFirst(const Sprite& s);
    /// The texture's size in pixels (0, 0 when unknown).
    static Vector2 Size(const Sprite& s);
};
