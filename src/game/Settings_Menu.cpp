/*
 * Ties the widgets of a graphics panel to stored preferences and to the Load_Settings calls that
 * put a choice into effect. Start copies the preferences into the widgets; after that each handler
 * reads its widget back, stores the value and applies it. The list handlers do this at once, while
 * the switch handlers share one coroutine that first waits for the end of the frame. A Switch
 * value is turned into its key by kSwitchKeys and into its widget by ToggleOf, so the enum, the
 * key table and both switch statements have to change together.
 */
#include "game/Settings_Menu.h"

#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Toggle.h"
#include "game/Load_Settings.h"

OUTSKIRTS_REGISTER_COMPONENT(Settings_Menu);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Set_Quality_Level);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Set_Resolution_Quality);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Set_Anti_Aliasing);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Set_Display_FPS);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Set_Bloom_Effect);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Set_Post_Effects);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Set_Dynamic_Resolution);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Set_Fog_Effect);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Set_vSync);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Set_HDR);
OUTSKIRTS_REGISTER_METHOD(Settings_Menu, Disable_Object);

namespace {
// Preference key of each switch, in the order of Settings_Menu::Switch.
constexpr const char* kSwitchKeys[] = {"Display FPS", "Bloom Effect", "Post Effects", "Dynamic Resolution",
                                       "Fog Effect",  "vSync",        "HDR"};
// Indexes without a bounds check, so callers must pass a Switch cast to int or an index below the
// table's size. Switch::Fog is 4, for example, and gives "Fog Effect".
constexpr const char* KeyOf(int which) { return kSwitchKeys[which]; }
}  // namespace

void Settings_Menu::Fields(FieldVisitor& f) {
    f("displayFPS", displayFPS)("bloomEffect", bloomEffect)("postEffects", postEffects)("fogEffect", fogEffect);
    f("vSync", vSync)("HDR", HDR)("dynamicResolution", dynamicResolution);
    f("qualityLevel", qualityLevel)("resolutionQuality", resolutionQuality)("antiAliasing", antiAliasing);
    f("fpsColor", fpsColor)("fontStyle", fontStyle)("alignment", alignment);
}

// Gives nullptr for a widget that is not assigned as well as for a value outside the enum, so both
// callers test the result.
Toggle* Settings_Menu::ToggleOf(Switch which) const {
    switch (which) {
        case Switch::DisplayFps:
            return displayFPS.get();
        case Switch::Bloom:
            return bloomEffect.get();
        case Switch::PostEffects:
            return postEffects.get();
        case Switch::DynamicResolution:
            return dynamicResolution.get();
        case Switch::Fog:
            return fogEffect.get();
        case Switch::Vsync:
            return vSync.get();
        case Switch::Hdr:
            return HDR.get();
    }
    return nullptr;
}

void Settings_Menu::Start() {
    // The index doubles as a Switch value. Setting the toggles without notifying keeps the display
    // of stored choices from running the handlers, which would store and apply them again. Only a
    // stored 1 shows as on.
    for (int i = 0; i < static_cast<int>(std::size(kSwitchKeys)); ++i)
        if (Toggle* t = ToggleOf(static_cast<Switch>(i))) t->SetIsOnWithoutNotify(Preferences::GetInt(KeyOf(i)) == 1);
    if (Dropdown* q = qualityLevel.get()) {
        // The options are replaced before the value is set, so the stored index selects among the
        // current level names and not among entries left in the scene.
        q->ClearOptions();
        q->AddOptions(QualitySettings::names());
        q->SetValueWithoutNotify(Preferences::GetInt("Quality Level"));
        q->RefreshShownValue();
    }
    if (Dropdown* r = resolutionQuality.get()) {
        r->SetValueWithoutNotify(Preferences::GetInt("Resolution Quality"));
        r->RefreshShownValue();
    }
    if (Dropdown* a = antiAliasing.get()) {
        a->SetValueWithoutNotify(Preferences::GetInt("Anti Aliasing"));
        a->RefreshShownValue();
    }
}

// ---- lists ------------------------------------------------------------------------------------

void Settings_Menu::Set_Quality_Level() {
    if (!qualityLevel) return;
    // The list index itself is what gets stored and applied, so reordering the quality levels
    // changes what an already stored choice means.
    Preferences::SetInt("Quality Level", qualityLevel->value());
    Load_Settings::ApplyQualityLevel(qualityLevel->value());
    Preferences::Save();
}

void Settings_Menu::Set_Resolution_Quality() {
    if (!resolutionQuality) return;
    // Start does not fill this list, so the order of the options set up in the scene must match
    // the indices ApplyResolution expects.
    Load_Settings::ApplyResolution(resolutionQuality->value());
    Preferences::SetInt("Resolution Quality", resolutionQuality->value());
    Preferences::Save();
}

void Settings_Menu::Set_Anti_Aliasing() {
    if (!antiAliasing) return;
    Preferences::SetInt("Anti Aliasing", antiAliasing->value());
    Load_Settings::ApplyAntiAliasing(antiAliasing->value());
    Preferences::Save();
}

// ---- switches ---------------------------------------------------------------------------------

void Settings_Menu::Set_Display_FPS() { StartRoutine(StoreAtEndOfFrame(Switch::DisplayFps)); }
void Settings_Menu::Set_Bloom_Effect() { StartRoutine(StoreAtEndOfFrame(Switch::Bloom)); }
void Settings_Menu::Set_Post_Effects() { StartRoutine(StoreAtEndOfFrame(Switch::PostEffects)); }
void Settings_Menu::Set_Dynamic_Resolution() { StartRoutine(StoreAtEndOfFrame(Switch::DynamicResolution)); }
void Settings_Menu::Set_Fog_Effect() { StartRoutine(StoreAtEndOfFrame(Switch::Fog)); }
void Settings_Menu::Set_vSync() { StartRoutine(StoreAtEndOfFrame(Switch::Vsync)); }
void Settings_Menu::Set_HDR() { StartRoutine(StoreAtEndOfFrame(Switch::Hdr)); }

void Settings_Menu::Disable_Object(Object* target) {
    if (target) target->SetActive(false);
}

// The toggle is read after the wait, not when the handler is called. If a switch is flipped twice
// within one frame, both routines therefore store and apply the same final state.
Routine Settings_Menu::StoreAtEndOfFrame(Switch which) {
    Scene& scene = gameObject().scene();
    // The cameras are those of the moment the switch was flipped.
    std::vector<Ref<Camera>> cameras;
    // Held as Ref and not as raw pointers because a camera may be destroyed during the wait; those
    // that are gone get filtered out before the effects are applied.
    if (which == Switch::PostEffects)
        for (Camera* c : Load_Settings::SceneCameras(scene)) cameras.emplace_back(c);
    co_await Wait::EndOfFrame();
    Toggle* t = ToggleOf(which);
    // A toggle that is unset or gone by now ends the routine with nothing stored or applied.
    if (!t) co_return;
    const bool on = t->isOn();
    // Stored before anything is applied: Update_DisplayFPS is handed no state, unlike the Apply
    // calls, so the preference has to hold the new choice by then.
    Preferences::SetInt(KeyOf(static_cast<int>(which)), on ? 1 : 0);
    switch (which) {
        case Switch::DisplayFps:
            if (auto* load = scene.FindObjectOfType<Load_Settings>()) load->Update_DisplayFPS();
            break;
        case Switch::Bloom:
            Load_Settings::ApplyBloom(scene, nullptr, on);
            break;
        case Switch::PostEffects: {
            std::vector<Camera*> alive;
            for (const Ref<Camera>& c : cameras)
                if (c) alive.push_back(c.get());
            Load_Settings::ApplyPostEffects(alive, on);
            break;
        }
        case Switch::DynamicResolution:
            Load_Settings::ApplyDynamicResolution(scene, on);
            break;
        case Switch::Fog:
            Load_Settings::ApplyFog(scene, on);
            break;
        case Switch::Vsync:
            Load_Settings::ApplyVsync(on ? 1 : 0);
            break;
        case Switch::Hdr:
            Load_Settings::ApplyHdr(on ? 1 : 0);
            break;
    }
    // Reached from every case, even when no Load_Settings was found to update, so the choice is
    // kept although nothing could be applied.
    Preferences::Save();
}
