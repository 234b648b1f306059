#pragma once
// Lights: one directional sun (the first shadowed directional light casts the shadow map),
// point and spot lights.
//
//   scene file   {"type": "Light", "lightType": 1, "color": "#FFFFFF", "intensity": 1,
//                 "colorTemperature": 5500, "useColorTemperature": true, "range": 10,
//                 "spotAngle": 30, "shadows": 1, "shadowStrength": 1}
//                lightType: 0 spot, 1 directional, 2 point;  shadows: 0 none, 1 hard, 2 soft
//   colour       finalColor = colour × (colour temperature as RGB when used) × intensity
#include "engine/core/Component.h"

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
    OUTSKIRTS_COMPONENT(Light)
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    /// Kelvin; 6570 K is neutral white, lower is warmer (orange), higher colder (blue).
    float colorTemperature = 6570;
    bool useColorTemperature = true;
    /// Reach of point and spot lights in metres.
    float range = 10;
    /// Full cone angle of spot lights in degrees.
    float spotAngle = 30;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
    int cullingMask = -1;

    Light();
    ~Light() override;
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The colour the light adds: colour × temperature tint × intensity (alpha 1).
    Color finalColor() const;
    /// The colour of a black body at `kelvin` (1000..40000), normalised so that 6570 K is white.
    static Color ColorFromTemperature(float kelvin);
};
