/*
 * Checks that a lamp follows the day clock, first through the plain hour test, then in a loaded
 * scene where the clock drives a light, a glowing mesh and the fog colour. The scene's day lasts
 * 240 seconds, so ten seconds make an hour and time 199 falls shortly before 20:00. Frames run
 * before each group of scene checks, so that the components have seen the new time.
 */
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "support/SceneFixture.h"
#include "world/DayCycleManager.h"
#include "world/NightLight.h"

namespace {

TEST(NightLightHours, lampsBurnFromEveningToMorningAcrossMidnight) {
    // The on hour counts as lit and the off hour as dark: 20 is lit, 5.49 still is, 5.5 is not.
    const struct {
        float hour;
        bool lit;
    } cases[] = {{12, false}, {19.99f, false}, {20, true}, {23.5f, true}, {0, true}, {5.49f, true}, {5.5f, false}};
    for (const auto& k : cases) EXPECT_EQ(NightLight::IsLit(k.hour, 20, 5.5f), k.lit) << k.hour;
    EXPECT_TRUE(NightLight::IsLit(14, 13, 15)) << "a span within one day";
    EXPECT_FALSE(NightLight::IsLit(16, 13, 15));
}

class Lamps : public SceneFixture {};

TEST_F(Lamps, aLampLightsAndGlowsAtNightAndGoesOutInTheMorningAndTheFogTakesTheSkysColour) {
    LoadText(R"({"objects": [
      {"name": "Day", "components": [{"type": "DayCycleManager", "cycleDuration": 240, "time": 199,
        "skyboxes": ["SkyDay", "SkyNight"], "lightingIntensity": {"keys": [{"time": 0, "value": 1}]}},
        {"type": "SkyFog", "blendTime": 0}]},
      {"name": "Settings", "components": [{"type": "RenderSettings", "fogColor": "#FFFFFF"}]},
      {"name": "Lamp", "components": [{"type": "NightLight", "clock": "Day", "lights": ["Bulb"], "glows": ["Head"],
        "glowColor": "#FFCC00", "onHour": 20, "offHour": 5.5}],
       "children": [{"name": "Bulb", "components": [{"type": "Light", "enabled": false}]},
                    {"name": "Head", "components": [{"type": "MeshRenderer", "mesh": "box", "materials": ["Metal"]}]}]}]})");
    RunFrames(1);  // 19:55
    auto& lamp = *scene().FindObjectOfType<NightLight>();
    Light& bulb = *scene().Find("Lamp/Bulb")->GetComponent<Light>();
    MeshRenderer& head = *scene().Find("Lamp/Head")->GetComponent<MeshRenderer>();
    EXPECT_FALSE(lamp.lit());
    EXPECT_FALSE(bulb.enabled());
    // The clock moves from about 199 to 200.5, roughly 20:03, which crosses onHour.
    RunSeconds(1.5f);  // past 20:00
    EXPECT_TRUE(lamp.lit());
    EXPECT_TRUE(bulb.enabled());
    // Green is 0xCC, and 204 / 255 = 0.8.
    EXPECT_EQ(head.sharedMaterial()->emissionColor, (Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(Material::Load("Metal")->emissionColor, Color::Black()) << "the glow is the lamp's own copy";
    EXPECT_EQ(RenderSettings::Of(scene()).fogColor, Material::Load("SkyNight")->skyHorizonColor);

    // Time 60 is hour 6, past offHour 5.5.
    scene().FindObjectOfType<DayCycleManager>()->SetTime(60);  // 06:00
    RunFrames(1);
    EXPECT_FALSE(lamp.lit());
    EXPECT_FALSE(bulb.enabled());
    EXPECT_EQ(head.sharedMaterial()->emissionColor, Color::Black());
}

}  // namespace
