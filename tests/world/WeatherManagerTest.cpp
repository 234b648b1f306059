/*
 * Drives the calendar through the seasons and compares what the scene then shows with one expected
 * string. A test sets the month, CheckSeason turns it into a season and has the weather applied,
 * and Look gathers the result from the terrain layer, the material, the sun and the props.
 * UpdateWeather is also called directly, to repeat a season or to apply one that no month gives.
 */
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/TerrainLayer.h"
#include "engine/render/Texture.h"
#include "support/SceneFixture.h"
#include "world/DayCycleManager.h"
#include "world/WeatherManager.h"

namespace {

// One terrain layer and one material with a texture per season (inline, so no shared asset
// changes), and a prop for each season plus one listed for both spring and summer.
const char* kSeasonScene = R"({"objects": [
  {"name": "Sun", "components": [{"type": "Light", "lightType": 1},
    {"type": "DayCycleManager", "weatherManager": "Sun", "year": {"currentMonth": 5, "day": 3},
     "lightingIntensity": {"keys": [{"time": 0, "value": 1}]}},
    {"type": "WeatherManager",
     "seasonTerrainTextures": [{"layer": {"tileSize": [5, 5]}, "winterTexture": "textures/grass_winter.png",
        "springTexture": "textures/grass_spring.png", "summerTexture": "textures/grass.png",
        "autumnTexture": "textures/grass_autumn.png"}],
     "seasonMaterialTexture": [{"material": {"shader": "Standard"}, "winterTexture": "textures/leaves_winter.png",
        "springTexture": "textures/leaves_spring.png", "summerTexture": "textures/leaves_summer.png",
        "autumnTexture": "textures/leaves_autumn.png"}],
     "winterGameobjects": ["Snow"], "springGameobjects": ["Blossom", "Flowers"],
     "summerGameobjects": ["Flowers", "Parasol"], "autumnGameobjects": ["Leaves"]}]},
  {"name": "Snow"}, {"name": "Blossom"}, {"name": "Flowers"}, {"name": "Parasol"}, {"name": "Leaves"}]})";

// Loads the season scene afresh for each test, so no test starts with textures or props left
// switched by another.
class Seasonal : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadText(kSeasonScene);
        // The scene starts in month 5, and a frame runs before the tests begin to change it.
        RunFrames(1);
        clock = scene().FindObjectOfType<DayCycleManager>();
        weather = scene().FindObjectOfType<WeatherManager>();
    }
    // What the season shows: ground and leaf texture keys, sun temperature, which props are on.
    std::string Look() {
        // Index 0 is enough because the scene lists one layer and one material. Both textures must
        // be set by now, since their keys are read without a null check.
        std::string s = weather->seasonTerrainTextures[0].layer->diffuseTexture->key + " " +
                        weather->seasonMaterialTexture[0].material->mainTexture->key + " " +
                        std::to_string(static_cast<int>(clock->GetComponent<Light>()->colorTemperature));
        // The order of this list fixes the order of names in the expected strings. A prop that is
        // not found reads the same as one switched off.
        for (const char* n : {"Snow", "Blossom", "Flowers", "Parasol", "Leaves"})
            if (Object* o = FindAny(n); o && o->activeSelf()) s += std::string(" ") + n;
        return s;
    }
    // Searches root objects only, so a prop nested under another object would not be found; gives
    // null when no name matches.
    Object* FindAny(const char* name) {
        for (Object* o : scene().RootObjects())
            if (o->name == name) return o;
        return nullptr;
    }
    // Borrowed from the loaded scene, not owned by the fixture.
    DayCycleManager* clock = nullptr;
    WeatherManager* weather = nullptr;
};

// Months count from zero, so 0 and 11 are both winter. Flowers must stay on in spring and summer,
// although it is also in the list of a season that is not current. The sun reads 8000 in winter
// and 5500 otherwise.
TEST_F(Seasonal, eachSeasonSetsItsTexturesSunAndPropsAndAPropOfTwoSeasonsShowsInBoth) {
    const struct {
        int month;
        const char* look;
    } cases[] = {
        {5, "textures/grass.png textures/leaves_summer.png 5500 Flowers Parasol"},
        {0, "textures/grass_winter.png textures/leaves_winter.png 8000 Snow"},
        {3, "textures/grass_spring.png textures/leaves_spring.png 5500 Blossom Flowers"},
        {9, "textures/grass_autumn.png textures/leaves_autumn.png 5500 Leaves"},
        {11, "textures/grass_winter.png textures/leaves_winter.png 8000 Snow"},
        {6, "textures/grass.png textures/leaves_summer.png 5500 Flowers Parasol"},
    };
    for (const auto& k : cases) {
        clock->year.currentMonth = k.month;
        clock->CheckSeason();
        EXPECT_EQ(Look(), k.look) << "month " << k.month;
        // Applying the same season again must leave the look unchanged.
        weather->UpdateWeather(*clock);
        EXPECT_EQ(Look(), k.look) << "applied twice, month " << k.month;
    }
}

TEST_F(Seasonal, aSeasonOutsideTheFourIsLoggedAndChangesNothingButTheSun) {
    // Starting from winter makes the sun's change visible: it goes from 8000 to 5500, while the
    // winter textures and Snow stay.
    clock->year.currentMonth = 0;
    clock->CheckSeason();
    const std::string winter = Look();
    LogCapture log;
    // Set by hand, with UpdateWeather called directly, because CheckSeason works from the month.
    clock->season = static_cast<Seasons>(7);
    weather->UpdateWeather(*clock);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "season 7 is none of the four"));
    EXPECT_EQ(Look(), "textures/grass_winter.png textures/leaves_winter.png 5500 Snow");
    EXPECT_NE(winter, Look());
}

}  // namespace
