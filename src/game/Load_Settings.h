#pragma once
// Applies the stored graphics choices when a scene starts (first frame): writes the first-run
// defaults once, adds or removes the frame-time read-out, switches bloom, post-processing, fog,
// dynamic resolution, vertical sync and high dynamic range, and, in the first scene only, the
// render resolution, anti-aliasing and quality level. Settings_Menu uses the same Apply calls.
//
//   scene start     Start
//   read-out        Update_DisplayFPS
//   for buttons     Enable_Object / Disable_Object / Toggle_Object
//   applying        ApplyBloom, ApplyPostEffects, ApplyFog, ApplyDynamicResolution, ApplyResolution,
//                   ApplyAntiAliasing, ApplyQualityLevel, ApplyVsync, ApplyHdr
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class Camera;
class PostProcessVolume;
class Scene;

class Load_Settings : public Component {
    OUTSKIRTS_COMPONENT(Load_Settings)
public:
    /// Only the first scene applies the resolution, anti-aliasing and quality level.
    bool isFirstScene = true;
    /// The post-processing volume whose bloom is switched (unset: the scene's first volume).
    Ref<PostProcessVolume> globalVolume;
    Color fpsColor{1, 0.92156863f, 0.015686275f, 1};
    FontStyle fontStyle = FontStyle::Bold;
    TextAnchor alignment = TextAnchor::UpperRight;

    void Fields(FieldVisitor& f) override;
    void Start() override;

    /// Adds the read-out to this object when "Display FPS" is 1, removes it otherwise.
    void Update_DisplayFPS();
    void Enable_Object(Object* target);
    void Disable_Object(Object* target);
    void Toggle_Object(Object* target);

    // ---- applying one choice (shared with the settings menu) ----------------------------
    /// Writes the first-run values unless "The First Run" is 1 already.
    static void WriteFirstRunValues();
    static void ApplyBloom(Scene& scene, PostProcessVolume* volume, bool on);
    static void ApplyPostEffects(const std::vector<Camera*>& cameras, bool on);
    static void ApplyFog(Scene& scene, bool on);
    static void ApplyDynamicResolution(Scene& scene, bool on);
    /// 0 full, 1 70 %, 2 50 %, 3 30 % × 40 % of the stored screen size.
    static void ApplyResolution(int value);
    /// 0 off, 1 two samples, 2 four, 3 eight.
    static void ApplyAntiAliasing(int value);
    static void ApplyQualityLevel(int value);
    static void ApplyVsync(int value);
    static void ApplyHdr(int value);
    /// Every camera of the scene, also on hidden objects (the third-person camera waits hidden).
    static std::vector<Camera*> SceneCameras(Scene& scene);
};
