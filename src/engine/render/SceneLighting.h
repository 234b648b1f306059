#pragma once
// Internal to render/: the lights, ambient, sky colours and fog one camera sees, gathered once
// per camera and set on the surface program.
#include "engine/core/Math.h"
#include "engine/render/Shaders.h"

class RenderWorld;
class RenderSettings;
class ShaderProgram;
class Light;

struct SceneLighting {
    /// The shadow-casting sun (or the first directional light), nullptr when there is none.
    Light* sun = nullptr;
    Vector3 sunDirection{0, -1, 0};
    Color sunColor = Color::Black();
    int lightCount = 0;
    Vector4 lightPos[shaders::kMaxLights];
    Vector4 lightColor[shaders::kMaxLights];
    Vector4 lightSpot[shaders::kMaxLights];
    Color ambient;
    float reflection = 1;
    Color skyTop, skyHorizon, skyBottom;
    float skyExponent = 1.5f;
    int fogMode = 0;
    Color fogColor;
    Vector3 fogParams;

    /// Gathers what a camera at `eye` sees; point and spot lights nearest to it first.
    static SceneLighting Gather(const RenderWorld& world, const RenderSettings& settings, const Vector3& eye,
                                int cullingMask);
    /// Sets every lighting uniform of the surface program.
    void Apply(ShaderProgram& p) const;
};
