/*
 * Writes the clock's season into shared terrain layers and materials, the sun's light and the prop
 * objects. UpdateWeather turns the season into one number, and that number picks the texture of
 * each entry, the light's colour temperature and the prop group to switch on. Empty references are
 * skipped along the way.
 */
#include "world/WeatherManager.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/TerrainLayer.h"
#include "engine/render/Texture.h"
#include "world/DayCycleManager.h"

namespace {

// The entry's texture for a season, or nullptr (leave it as it is) for a value outside 0..3.
template <class Entry>
const std::shared_ptr<Texture>* TextureFor(const Entry& e, int season) {
    // The numbers run winter, spring, summer, autumn, the same order as `groups` in UpdateWeather;
    // change both together. The result points into the entry, so an entry with no texture for the
    // season still gives a non-null pointer, and the target then receives the empty texture.
    switch (season) {
        case 0:
            return &e.winterTexture;
        case 1:
            return &e.springTexture;
        case 2:
            return &e.summerTexture;
        case 3:
            return &e.autumnTexture;
        default:
            return nullptr;
    }
}

void SetActiveAll(const std::vector<Ref<Object>>& group, bool on) {
    for (const Ref<Object>& o : group)
        if (Object* obj = o.get()) obj->SetActive(on);
}

}  // namespace

void SeasonTerrainTexture::Fields(FieldVisitor& f) {
    f("layer", layer)("winterTexture", winterTexture)("springTexture", springTexture);
    f("summerTexture", summerTexture)("autumnTexture", autumnTexture);
}

void SeasonMaterialTexture::Fields(FieldVisitor& f) {
    f("material", material)("winterTexture", winterTexture)("springTexture", springTexture);
    f("summerTexture", summerTexture)("autumnTexture", autumnTexture);
}

void WeatherManager::Fields(FieldVisitor& f) {
    f("seasonTerrainTextures", seasonTerrainTextures)("seasonMaterialTexture", seasonMaterialTexture);
    f("summerGameobjects", summerGameobjects)("springGameobjects", springGameobjects);
    f("winterGameobjects", winterGameobjects)("autumnGameobjects", autumnGameobjects);
}

// A higher colour temperature is a bluer light, so winter gets the colder sun.
float WeatherManager::SunTemperature(int season) { return season == static_cast<int>(Seasons::Winter) ? 8000 : 5500; }

void WeatherManager::UpdateWeather(DayCycleManager& manager) {
    const int s = static_cast<int>(manager.season);
    for (const SeasonTerrainTexture& e : seasonTerrainTextures)
        if (const auto* t = TextureFor(e, s); t && e.layer) e.layer->diffuseTexture = *t;
    for (const SeasonMaterialTexture& e : seasonMaterialTexture)
        if (const auto* t = TextureFor(e, s); t && e.material) e.material->mainTexture = *t;
    // The light is looked up on the clock's object, not on this component's own.
    if (Light* sun = manager.GetComponent<Light>()) sun->colorTemperature = SunTemperature(s);

    // The other seasons' groups go first, so an object listed in two groups stays on while
    // either of its seasons is current.
    const std::array<const std::vector<Ref<Object>>*, 4> groups = {&winterGameobjects, &springGameobjects,
                                                                   &summerGameobjects, &autumnGameobjects};
    // Row s names the three other groups, counting back from s and wrapping: for spring (1) that
    // is 0, 3, 2. A row must not hold its own index.
    static constexpr int kOffOrder[4][3] = {{3, 2, 1}, {0, 3, 2}, {1, 0, 3}, {2, 1, 0}};
    // This check has to come before s is used as an index into the two tables below.
    if (s < 0 || s > 3) {
        Log::Error("WeatherManager on {}: season {} is none of the four; the seasonal objects stay as they are",
                   gameObject().name, s);
        return;
    }
    for (int g : kOffOrder[s]) SetActiveAll(*groups[static_cast<size_t>(g)], false);
    SetActiveAll(*groups[static_cast<size_t>(s)], true);
}

OUTSKIRTS_REGISTER_COMPONENT(WeatherManager);
