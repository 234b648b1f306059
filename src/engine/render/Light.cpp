/*
 * Enters enabled lights in their RenderWorld's list and works out the colour they give off.
 * finalColor multiplies the base colour by the tint from ColorFromTemperature, which rests on the
 * BlackBody fit, and by the intensity. Fields ties the settings to their scene file keys.
 */
#include "engine/render/Light.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/RenderWorld.h"

OUTSKIRTS_REGISTER_COMPONENT(Light);

Light::Light() = default;
Light::~Light() = default;

void Light::Fields(FieldVisitor& f) {
    f("lightType", type)("color", color)("intensity", intensity)("colorTemperature", colorTemperature);
    f("useColorTemperature", useColorTemperature)("range", range)("spotAngle", spotAngle)("shadows", shadows);
    f("shadowStrength", shadowStrength)("cullingMask", cullingMask);
}

void Light::OnEnable() { RenderWorld::Add(RenderWorld::Of(*this).lights, this); }
void Light::OnDisable() { RenderWorld::Remove(RenderWorld::Of(*this).lights, this); }

Color Light::finalColor() const {
    Color c = color;
    if (useColorTemperature) {
        const Color t = ColorFromTemperature(colorTemperature);
        c = {c.r * t.r, c.g * t.g, c.b * t.b, 1};
    }
    // Not capped at 1: an untinted (1, 0.5, 0) at intensity 2 gives (2, 1, 0).
    return {c.r * intensity, c.g * intensity, c.b * intensity, 1};
}

namespace {
// Black-body colour after Tanner Helland's fit of the CIE tables, channels 0..1.
Vector3 BlackBody(float kelvin) {
    // The fit works in hundreds of kelvin. The cases below keep log and pow on positive numbers: t
    // - 60 is used above 66, t - 10 above 19.
    const float t = std::clamp(kelvin, 1000.0f, 40000.0f) / 100.0f;
    float r, g, b;
    if (t <= 66) {
        r = 255;
        g = 99.4708025861f * std::log(t) - 161.1195681661f;
    } else {
        r = 329.698727446f * std::pow(t - 60, -0.1332047592f);
        g = 288.1221695283f * std::pow(t - 60, -0.0755148492f);
    }
    if (t >= 66)
        b = 255;
    else if (t <= 19)
        b = 0;
    else
        b = 138.5177312231f * std::log(t - 10) - 305.0447927307f;
    return glm::clamp(Vector3(r, g, b) / 255.0f, Vector3(0), Vector3(1));
}
}  // namespace

Color Light::ColorFromTemperature(float kelvin) {
    // Divide by the neutral temperature's colour so that the default leaves lights untinted.
    static const Vector3 neutral = BlackBody(6570);
    // At 2000 K this gives about (1, 0.54, 0.06); above the neutral point blue would reach 1.01
    // and is capped.
    const Vector3 c = glm::min(BlackBody(kelvin) / neutral, Vector3(1.0f));
    return {c.x, c.y, c.z, 1};
}
