#pragma once
// Seasonal looks: the terrain layers' ground textures, chosen materials' textures, the sun's
// colour temperature and four groups of seasonal props follow the clock's season. It keeps no
// state, so applying it again changes nothing.
//
//   records     SeasonTerrainTexture / SeasonMaterialTexture (one texture per season)
//   fields      seasonTerrainTextures, seasonMaterialTexture, the four object groups
//   operation   UpdateWeather(clock)
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class DayCycleManager;
class Material;
class Object;
class TerrainLayer;
class Texture;

struct SeasonTerrainTexture {
    std::shared_ptr<TerrainLayer> layer;
    std::shared_ptr<Texture> winterTexture, springTexture, summerTexture, autumnTexture;
    void Fields(FieldVisitor& f);
};

struct SeasonMaterialTexture {
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> winterTexture, springTexture, summerTexture, autumnTexture;
    void Fields(FieldVisitor& f);
};

class WeatherManager : public Component {
    OUTSKIRTS_COMPONENT(WeatherManager)
public:
    std::vector<SeasonTerrainTexture> seasonTerrainTextures;
    std::vector<SeasonMaterialTexture> seasonMaterialTexture;
    std::vector<Ref<Object>> summerGameobjects, springGameobjects, winterGameobjects, autumnGameobjects;

    void Fields(FieldVisitor& f) override;

    /// Applies the season held by `manager`: textures, the light on its object, the prop groups.
    void UpdateWeather(DayCycleManager& manager);
    /// Colour temperature of the sun in a season (kelvin).
    static float SunTemperature(int season);
};
