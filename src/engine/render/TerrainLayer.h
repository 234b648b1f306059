#pragma once
// A ground texture of a terrain, tiled every tileSize metres. Shared asset:
// TerrainLayer::Load("Grass") reads assets/terrainlayers/Grass.json, or write it inline:
// {"diffuseTexture": "textures/grass.png", "tileSize": [10, 10], "tint": "#FFFFFF"}.
#include <memory>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

class Texture;

class TerrainLayer {
public:
    std::string key;
    std::string name;
    /// The ground picture (nullptr: plain tint).
    std::shared_ptr<Texture> diffuseTexture;
    /// Metres covered by one repeat of the texture.
    Vector2 tileSize{15, 15};
    Vector2 tileOffset{0, 0};
    Color tint = Color::White();

    /// The cached layer assets/terrainlayers/<key>.json; throws std::runtime_error when absent or broken.
    static std::shared_ptr<TerrainLayer> Load(const std::string& key);
    void Fields(FieldVisitor& f);
};
