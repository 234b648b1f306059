/*
 * Holds a scene's look and settles which settings apply to it. Awake claims the settings slot in
 * the scene's RenderWorld and OnDestroy gives it up; while the slot is empty, Of hands out the
 * world's default object, so callers always get something to read or change.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

OUTSKIRTS_REGISTER_COMPONENT(RenderSettings);

RenderSettings::RenderSettings() = default;
RenderSettings::~RenderSettings() = default;

void RenderSettings::Fields(FieldVisitor& f) {
    f("ambientLight", ambientLight)("ambientIntensity", ambientIntensity)("reflectionIntensity", reflectionIntensity);
    f("fog", fog)("fogColor", fogColor)("fogMode", fogMode)("fogDensity", fogDensity);
    f("fogStartDistance", fogStartDistance)("fogEndDistance", fogEndDistance)("skybox", skybox)("sun", sun);
    f("shadowDistance", shadowDistance)("wind", wind);
}

void RenderSettings::Awake() {
    RenderWorld& w = RenderWorld::Of(*this);
    // The first component to awake keeps the slot. A later one is not moved up when the first is
    // destroyed.
    if (!w.settings) w.settings = this;
}

void RenderSettings::OnDestroy() {
    RenderWorld& w = RenderWorld::Of(*this);
    // A component that never held the slot must not empty it for the one that does.
    if (w.settings == this) w.settings = nullptr;
}

RenderSettings& RenderSettings::Of(Scene& scene) {
    RenderWorld& w = scene.Service<RenderWorld>();
    return w.settings ? *w.settings : *w.defaults;
}

RenderSettings& RenderSettings::Active() {
    static RenderSettings none;  // before any scene exists
    Scene* s = Scene::Active();
    return s ? Of(*s) : none;
}

float RenderSettings::FogFactor(float d) const {
    if (!fog) return 1;
    switch (fogMode) {
        case FogMode::Linear:
            // Equal or reversed distances would break the division, so they become a hard edge at
            // the end distance. Otherwise, with 0 to 300, a distance of 75 gives 225 / 300 = 0.75.
            return fogEndDistance <= fogStartDistance
                       ? (d >= fogEndDistance ? 0.0f : 1.0f)
                       : math::Clamp01((fogEndDistance - d) / (fogEndDistance - fogStartDistance));
        case FogMode::Exponential:
            return math::Clamp01(std::exp(-fogDensity * d));
        case FogMode::ExponentialSquared:
            // At density 0.01 and distance 50 this gives exp(-0.25), about 0.78, against 0.61 for
            // plain exponential fog.
            return math::Clamp01(std::exp(-(fogDensity * d) * (fogDensity * d)));
    }
    return 1;
}
