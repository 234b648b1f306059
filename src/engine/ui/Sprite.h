#pragma once
// A picture for Image: a texture asset, or a part of one.
// As a field it is written as the texture's key: "sprite": "textures/logo".
#include <memory>
#include <string>

#include "engine/ui/UiRect.h"

class Texture;

struct Sprite {
    std::string key;
    std::shared_ptr<Texture> texture;
    /// The part of the texture shown, in 0..1 texture coordinates (v grows upwards).
    UiRect uv{0, 0, 1, 1};

    /// The texture asset `key` as a sprite (cached); a missing or broken file logs an error and
    /// shows the texture placeholder.
    static std::shared_ptr<Sprite> Load(const std::string& key);
    /// A sprite showing the whole of a texture made at run time (previews, render targets).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
};
