#include "engine/ui/Sprite.h"

#include <map>
#include <stdexcept>

std::shared_ptr<Sprite> Sprite::Load(const std::string& key) {
    throw std::runtime_error("sprite \"" + key + "\": textures cannot be loaded yet");
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    return s;
}
