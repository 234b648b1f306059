/*
 * Collects the lights, ambient, sky and fog for one camera into a SceneLighting value and later
 * uploads it as shader uniforms. Gather picks one sun, ranks the remaining lights by how far the
 * eye is from their reach and packs the first few into arrays that the surface fragment shader
 * reads. Apply writes to whichever GL program is current, so the program must be in use before the
 * call.
 */
#include "engine/render/SceneLighting.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderProgram.h"

namespace {
// A sun named in the settings wins if it is active and directional. Otherwise the first
// directional light with shadows does, even when one without shadows comes earlier in the list.
Light* FindSun(const RenderWorld& world, const RenderSettings& settings) {
    if (Light* s = settings.sun.get(); s && s->isActiveAndEnabled() && s->type == LightType::Directional) return s;
    Light* first = nullptr;
    for (Light* l : world.lights) {
        if (l->type != LightType::Directional) continue;
        if (l->shadows != LightShadows::None) return l;
        if (!first) first = l;
    }
    return first;
}

// Light reaches the layer mask of the camera's objects only approximately: a light is used when
// it shares any layer with what the camera draws.
bool Shares(const Light& l, int mask) { return (l.cullingMask & mask) != 0; }
}  // namespace

SceneLighting SceneLighting::Gather(const RenderWorld& world, const RenderSettings& settings, const Vector3& eye,
                                    int cullingMask) {
    SceneLighting s;
    s.sun = FindSun(world, settings);
    if (s.sun) {
        s.sunDirection = s.sun->transform().forward();
        s.sunColor = s.sun->finalColor();
    }
    std::vector<std::pair<float, Light*>> others;
    for (Light* l : world.lights) {
        if (l == s.sun || !Shares(*l, cullingMask)) continue;
        // The key is the distance to the edge of the light's range, negative once the eye is
        // inside it. A light 4 away with range 10 gets -6 and goes before directional lights at 0;
        // one 12 away gets 2 and follows them.
        const float d =
            l->type == LightType::Directional ? 0.0f : math::Distance(l->transform().position(), eye) - l->range;
        others.emplace_back(d, l);
    }
    std::stable_sort(others.begin(), others.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [d, l] : others) {
        if (s.lightCount == shaders::kMaxLights) break;
        const int i = s.lightCount++;
        const Color c = l->finalColor();
        s.lightPos[i] = Vector4(l->transform().position(), l->range);
        s.lightColor[i] = Vector4(c.r, c.g, c.b, 1);
        // Cosines lie in -1..1, which leaves -2 and 2 free as type marks; the shader tells them
        // apart at -1.5 and 1.5. A 60 degree spot stores cos 30, about 0.87.
        const float spot = l->type == LightType::Point         ? -2.0f
                           : l->type == LightType::Directional ? 2.0f
                                                               : std::cos(glm::radians(l->spotAngle * 0.5f));
        s.lightSpot[i] = Vector4(l->transform().forward(), spot);
    }
    const float ai = settings.ambientIntensity;
    s.ambient = {settings.ambientLight.r * ai, settings.ambientLight.g * ai, settings.ambientLight.b * ai, 1};
    s.reflection = settings.reflectionIntensity;
    const Material sky;  // the built-in day gradient
    const Material& m = settings.skybox ? *settings.skybox : sky;
    s.skyTop = m.skyTopColor;
    s.skyHorizon = m.skyHorizonColor;
    s.skyBottom = m.skyBottomColor;
    s.skyExponent = m.skyExponent;
    s.fogMode = settings.fog ? static_cast<int>(settings.fogMode) : 0;
    s.fogColor = settings.fogColor;
    s.fogParams = {settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance};
    return s;
}

void SceneLighting::Apply(ShaderProgram& p) const {
    p.Set("uSunDir", sunDirection);
    p.Set("uSunColor", Vector3(sunColor.r, sunColor.g, sunColor.b));
    p.Set("uLightCount", lightCount);
    // Entries from lightCount on were not filled by Gather, and the shader's loop stops at
    // uLightCount.
    if (lightCount > 0) {
        p.SetArray("uLightPos", lightPos, lightCount);
        p.SetArray("uLightColor", lightColor, lightCount);
        p.SetArray("uLightSpot", lightSpot, lightCount);
    }
    p.Set("uAmbient", Vector3(ambient.r, ambient.g, ambient.b));
    p.Set("uReflection", reflection);
    p.Set("uSkyTop", Vector3(skyTop.r, skyTop.g, skyTop.b));
    p.Set("uSkyHorizon", Vector3(skyHorizon.r, skyHorizon.g, skyHorizon.b));
    p.Set("uSkyBottom", Vector3(skyBottom.r, skyBottom.g, skyBottom.b));
    p.Set("uFogMode", fogMode);
    p.Set("uFogColor", Vector3(fogColor.r, fogColor.g, fogColor.b));
    p.Set("uFogParams", fogParams);
}
