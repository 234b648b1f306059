/*
 * Turns stored preference numbers into engine state. Start makes sure the first-run values exist,
 * then reads one key after another and hands each value to a static Apply function. Those
 * functions store nothing and need no instance, so a menu can call them for a choice just made.
 * The frame-time read-out is the exception: it is a component added to or removed from this
 * object, so its update is a member function.
 */
#include "game/Load_Settings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/MethodRegistry.h"
#include "game/Display_FPS.h"

OUTSKIRTS_REGISTER_COMPONENT(Load_Settings);
OUTSKIRTS_REGISTER_METHOD(Load_Settings, Enable_Object);
OUTSKIRTS_REGISTER_METHOD(Load_Settings, Disable_Object);
OUTSKIRTS_REGISTER_METHOD(Load_Settings, Toggle_Object);

namespace {
// The switches a first run writes as off, with the two lists that start at their first entry.
constexpr const char* kFirstRunZeros[] = {"Display FPS",        "Bloom Effect", "Post Effects", "Fog Effect",
                                          "Dynamic Resolution", "vSync",        "HDR",          "Quality Level"};
}  // namespace

void Load_Settings::Fields(FieldVisitor& f) {
    f("isFirstScene", isFirstScene)("globalVolume", globalVolume)("fpsColor", fpsColor);
    f("fontStyle", fontStyle)("alignment", alignment);
}

// "The First Run" is the guard: once it is 1, later calls return at once and keep the player's
// choices. "Resolution Quality" and "Anti Aliasing" are not among the keys written here. The
// screen size is recorded only on this first pass.
void Load_Settings::WriteFirstRunValues() {
    if (Preferences::GetInt("The First Run") == 1) return;
    for (const char* key : kFirstRunZeros) Preferences::SetInt(key, 0);
    Preferences::SetInt("OriginalX", Renderer::ScreenWidth());
    Preferences::SetInt("OriginalY", Renderer::ScreenHeight());
    Preferences::SetInt("The First Run", 1);
    Preferences::Save();
}

void Load_Settings::Start() {
    Scene& scene = gameObject().scene();
    // Must come before the reads below, so that a first start already sees the values written
    // here.
    WriteFirstRunValues();
    Update_DisplayFPS();
    ApplyBloom(scene, globalVolume.get(), Preferences::GetInt("Bloom Effect") == 1);
    ApplyPostEffects(SceneCameras(scene), Preferences::GetInt("Post Effects") == 1);
    ApplyFog(scene, Preferences::GetInt("Fog Effect") == 1);
    ApplyDynamicResolution(scene, Preferences::GetInt("Dynamic Resolution") == 1);
    if (isFirstScene) {
        // Choice 3 is so small that it is only ever a choice made now, never one carried over.
        if (const int r = Preferences::GetInt("Resolution Quality"); r != 3) ApplyResolution(r);
        ApplyAntiAliasing(Preferences::GetInt("Anti Aliasing"));
        ApplyQualityLevel(Preferences::GetInt("Quality Level"));
    }
    ApplyVsync(Preferences::GetInt("vSync"));
    ApplyHdr(Preferences::GetInt("HDR"));
}

void Load_Settings::Update_DisplayFPS() {
    // Looking for an existing read-out first makes repeated calls harmless: a second call with the
    // setting on only refreshes colour, style and alignment instead of stacking another component.
    Display_FPS* fps = gameObject().GetComponent<Display_FPS>();
    if (Preferences::GetInt("Display FPS") == 1) {
        if (!fps) fps = &gameObject().AddComponent<Display_FPS>();
        fps->color = fpsColor;
        fps->fontStyle = fontStyle;
        fps->alignment = alignment;
    } else if (fps) {
        Destroy(fps);
    }
}

void Load_Settings::Enable_Object(Object* target) {
    if (target) target->SetActive(true);
}

void Load_Settings::Disable_Object(Object* target) {
    if (target) target->SetActive(false);
}

void Load_Settings::Toggle_Object(Object* target) {
    if (target) target->SetActive(!target->activeSelf());
}

// ---- applying ---------------------------------------------------------------------------------

std::vector<Camera*> Load_Settings::SceneCameras(Scene& scene) { return scene.FindObjectsOfType<Camera>(true); }

void Load_Settings::ApplyBloom(Scene& scene, PostProcessVolume* volume, bool on) {
    // The scene's first volume stands in for an unset one; a scene without any is left unchanged.
    if (!volume) volume = PostProcessVolume::First(scene);
    if (volume) volume->profile.bloom = on;
}

void Load_Settings::ApplyPostEffects(const std::vector<Camera*>& cameras, bool on) {
    for (Camera* c : cameras)
        if (c) c->renderPostProcessing = on;
}

void Load_Settings::ApplyFog(Scene& scene, bool on) { RenderSettings::Of(scene).fog = on; }

void Load_Settings::ApplyDynamicResolution(Scene& scene, bool on) {
    // Both levels are switched together: the permission on each camera, hidden ones included, and
    // the renderer's own setting.
    for (Camera* c : SceneCameras(scene)) c->allowDynamicResolution = on;
    Renderer::SetDynamicResolution(on);
}

void Load_Settings::ApplyResolution(int value) {
    // The window keeps the mode the player chose; the choice sets the share of it the cameras
    // draw, scaled up to fill it.
    static constexpr float kScale[4][2] = {{1, 1}, {0.7f, 0.7f}, {0.5f, 0.5f}, {0.3f, 0.4f}};
    // The value indexes the table below, so an unknown one is replaced by 0 before the lookup.
    // Choice 3 scales the two axes differently: a window of 1920 by 1080 is drawn at 576 by 432.
    if (value < 0 || value > 3) {
        Log::Warning("\"Resolution Quality\" {} is not one of 0 to 3; drawing at full resolution", value);
        value = 0;
    }
    Renderer::SetRenderScale(kScale[value][0], kScale[value][1]);
}

void Load_Settings::ApplyAntiAliasing(int value) {
    // The stored value is a position in this table, not a sample count: 2 gives four samples,
    // while a stored 4 is out of range, logs a warning and turns anti-aliasing off.
    static constexpr int kSamples[4] = {0, 2, 4, 8};
    if (value < 0 || value > 3) {
        Log::Warning("\"Anti Aliasing\" {} is not one of 0 to 3; anti-aliasing off", value);
        value = 0;
    }
    Renderer::SetAntiAliasing(kSamples[value]);
}

void Load_Settings::ApplyQualityLevel(int value) { QualitySettings::SetQualityLevel(value); }
// Any value but 0 turns vertical sync on, whereas high dynamic range below needs exactly 1; a
// stored 2 would enable the first and disable the second.
void Load_Settings::ApplyVsync(int value) { Renderer::SetVsync(value != 0); }
void Load_Settings::ApplyHdr(int value) { Renderer::SetHdr(value == 1); }
