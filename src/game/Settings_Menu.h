#pragma once
// The graphics settings panel: switches for the frame-time read-out, bloom, post-processing,
// fog, vertical sync, high dynamic range and dynamic resolution, and lists for the quality
// level, render resolution and anti-aliasing. Each change is stored in the preferences and
// applied at once (through Load_Settings' Apply calls).
//
//   first frame    Start: the widgets show the stored choices; the quality list gets the level names
//   lists          Set_Quality_Level, Set_Resolution_Quality, Set_Anti_Aliasing
//   switches       Set_Display_FPS, Set_Bloom_Effect, Set_Post_Effects, Set_Dynamic_Resolution,
//                  Set_Fog_Effect, Set_vSync, Set_HDR (each applies at the end of the frame)
//   for buttons    Disable_Object
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class Dropdown;
class Toggle;

class Settings_Menu : public Component {
    OUTSKIRTS_COMPONENT(Settings_Menu)
public:
    Ref<Toggle> displayFPS, bloomEffect, postEffects, fogEffect, vSync, HDR, dynamicResolution;
    Ref<Dropdown> qualityLevel, resolutionQuality, antiAliasing;
    Color fpsColor{1, 0.92156863f, 0.015686275f, 1};
    FontStyle fontStyle = FontStyle::Bold;
    TextAnchor alignment = TextAnchor::UpperRight;

    void Fields(FieldVisitor& f) override;
    void Start() override;

    void Set_Quality_Level();
    void Set_Resolution_Quality();
    void Set_Anti_Aliasing();
    void Set_Display_FPS();
    void Set_Bloom_Effect();
    void Set_Post_Effects();
    void Set_Dynamic_Resolution();
    void Set_Fog_Effect();
    void Set_vSync();
    void Set_HDR();
    void Disable_Object(Object* target);

private:
    enum class Switch { DisplayFps, Bloom, PostEffects, DynamicResolution, Fog, Vsync, Hdr };
    Routine StoreAtEndOfFrame(Switch which);
    Toggle* ToggleOf(Switch which) const;
};
