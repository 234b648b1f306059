#pragma once
// Scene-wide look: ambient light, reflections, fog, sky-box. A scene holds at most one
// RenderSettings component; without one, defaults kept for the scene apply.
//
//   scene file   {"type": "RenderSettings", "ambientLight": "#333333", "ambientIntensity": 1,
//                 "reflectionIntensity": 1, "fog": true, "fogColor": "#808080", "fogMode": 3,
//                 "fogDensity": 0.01, "fogStartDistance": 0, "fogEndDistance": 300,
//                 "skybox": "SkyDay", "sun": "sunObjectId", "shadowDistance": 80, "wind": [0.035, 0.02]}
//                fogMode: 1 linear (start..end), 2 exponential, 3 exponential squared (density)
//   gameplay     RenderSettings::Active().fog = true;   RenderSettings::Active().skybox = m;
#include <memory>

#include "engine/core/Component.h"

class Material;
class Light;
class Scene;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings : public Component {
    OUTSKIRTS_COMPONENT(RenderSettings)
public:
    /// Light that reaches every surface from all sides, scaled by ambientIntensity.
    Color ambientLight{0.21f, 0.23f, 0.26f, 1};
    float ambientIntensity = 1;
    /// Strength of sky reflections on smooth surfaces.
    float reflectionIntensity = 1;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    /// Sky-box material for cameras that clear to the sky (nullptr: the built-in day gradient).
    std::shared_ptr<Material> skybox;
    /// The sun (unset: the first directional light with shadows, else the first directional light).
    Ref<Light> sun;
    /// Shadows are drawn up to this distance from the camera.
    float shadowDistance = 80;
    /// How far the top of a terrain tree sways along X and Z, as a share of the tree's width.
    Vector2 wind{0.035f, 0.02f};

    RenderSettings();
    ~RenderSettings() override;
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

    /// The active scene's settings (its RenderSettings component, else the scene's defaults).
    static RenderSettings& Active();
    /// The settings of one scene.
    static RenderSettings& Of(Scene& scene);
    /// Fog factor for a distance: 1 no fog .. 0 only fog colour.
    float FogFactor(float distance) const;
};
