/*
 * Makes sprites and shares one per texture key for as long as somebody holds it.
 */
#include "engine/ui/Sprite.h"

#include <map>

#include "engine/render/Texture.h"

std::shared_ptr<Sprite> Sprite::Load(const std::string& key) {
    // Weak entries do not keep a sprite alive; once it is freed, the next Load builds it anew.
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    if (auto cached = cache[key].lock()) return cached;
    auto s = Create(Texture::Load(key));
    s->key = key;
    cache[key] = s;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    return s;
}
