/*
 * Turns a layer key into a shared terrain layer, reading its JSON once and serving later requests
 * for that key from a cache that lasts as long as the program.
 */
#include "engine/render/TerrainLayer.h"

#include <map>

#include "engine/data/AssetPaths.h"
#include "engine/render/AssetFile.h"
#include "engine/render/Texture.h"

std::shared_ptr<TerrainLayer> TerrainLayer::Load(const std::string& key) {
    static std::map<std::string, std::shared_ptr<TerrainLayer>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto layer = std::make_shared<TerrainLayer>();
    AssetFile::Read(AssetPaths::Resolve("terrainlayers/" + key + ".json"), [&](FieldVisitor& f) { layer->Fields(f); });
    layer->key = key;
    if (layer->name.empty()) layer->name = key;
    // Stored only after the read, so a read that throws leaves no half-filled layer for the next
    // call.
    cache[key] = layer;
    return layer;
}

void TerrainLayer::Fields(FieldVisitor& f) {
    f("name", name)("diffuseTexture", diffuseTexture)("tileSize", tileSize)("tileOffset", tileOffset)("tint", tint);
}
