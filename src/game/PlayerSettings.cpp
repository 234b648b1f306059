/*
 * Keeps the settings controls, the preference store and the running game in step. Start fills the
 * controls from the store and then listens to them; a change goes through Changed, which writes
 * the controls to the store, saves it and calls ApplyStored. ApplyStored reads the store and not
 * the controls, so it is static and needs only a scene. Stored numbers are clamped when they are
 * read, not when they are written.
 */
#include "game/PlayerSettings.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "player/FirstPersonLook.h"
#include "player/FirstPersonMovement.h"
#include "player/Zoom.h"

namespace {
constexpr const char* kFieldOfView = "FieldOfView";
constexpr const char* kInvertMouseY = "InvertMouseY";
constexpr const char* kMaster = "MasterVolume";
constexpr const char* kMusic = "MusicVolume";
constexpr const char* kEffects = "EffectsVolume";

// The clamp holds whatever number the store contains: 120 gives 100 and 10 gives 60.
float StoredFieldOfView() {
    return std::clamp(Preferences::GetFloat(kFieldOfView, PlayerSettings::kDefaultFieldOfView),
                      PlayerSettings::kMinFieldOfView, PlayerSettings::kMaxFieldOfView);
}
// A volume that was never stored reads as 1, and a stored 1.5 is cut to 1.
float StoredVolume(const char* key) { return std::clamp(Preferences::GetFloat(key, 1), 0.0f, 1.0f); }
}  // namespace

void PlayerSettings::Fields(FieldVisitor& f) {
    f("fieldOfViewSlider", fieldOfViewSlider)("invertMouseYToggle", invertMouseYToggle);
    f("masterVolumeSlider", masterVolumeSlider)("musicVolumeSlider", musicVolumeSlider);
    f("effectsVolumeSlider", effectsVolumeSlider);
}

// At the first frame, when every camera's zoom has taken its own view angle.
void PlayerSettings::Start() {
    // The controls show their stored values before any listener is attached, because Changed
    // writes all of them at once: a slider still at its starting value would overwrite the stored
    // one as soon as another control moved.
    if (Slider* s = fieldOfViewSlider.get()) s->SetValueWithoutNotify(StoredFieldOfView());
    if (Toggle* t = invertMouseYToggle.get()) t->SetIsOnWithoutNotify(Preferences::GetInt(kInvertMouseY, 0) != 0);
    if (Slider* s = masterVolumeSlider.get()) s->SetValueWithoutNotify(StoredVolume(kMaster));
    if (Slider* s = musicVolumeSlider.get()) s->SetValueWithoutNotify(StoredVolume(kMusic));
    if (Slider* s = effectsVolumeSlider.get()) s->SetValueWithoutNotify(StoredVolume(kEffects));
    for (Slider* s :
         {fieldOfViewSlider.get(), masterVolumeSlider.get(), musicVolumeSlider.get(), effectsVolumeSlider.get()})
        if (s) s->onValueChanged.AddListener([this](float) { Changed(); });
    if (Toggle* t = invertMouseYToggle.get()) t->onValueChanged.AddListener([this](bool) { Changed(); });
    ApplyStored(gameObject().scene());
}

void PlayerSettings::Changed() {
    // A control that is not set is skipped, so its stored value stays as it was.
    if (Slider* s = fieldOfViewSlider.get()) Preferences::SetFloat(kFieldOfView, s->value());
    if (Toggle* t = invertMouseYToggle.get()) Preferences::SetInt(kInvertMouseY, t->isOn() ? 1 : 0);
    if (Slider* s = masterVolumeSlider.get()) Preferences::SetFloat(kMaster, s->value());
    if (Slider* s = musicVolumeSlider.get()) Preferences::SetFloat(kMusic, s->value());
    if (Slider* s = effectsVolumeSlider.get()) Preferences::SetFloat(kEffects, s->value());
    Preferences::Save();
    ApplyStored(gameObject().scene());
}

void PlayerSettings::ApplyStored(Scene& scene) {
    AudioListener::setVolume(StoredVolume(kMaster));
    AudioSource::SetGroupVolumes(StoredVolume(kMusic), StoredVolume(kEffects));
    // The volumes need no player, so they are already applied when a scene without one returns
    // here.
    Object* player = scene.Find("Player");
    if (!player) return;
    if (auto* look = player->GetComponent<FirstPersonLook>())
        look->invertY = Preferences::GetInt(kInvertMouseY, 0) != 0;
    // The zoom narrows the view from this angle; the view itself follows it every frame.
    if (auto* move = player->GetComponent<FirstPersonMovement>())
        if (Camera* first = move->firstPerson.get()) {
            first->fieldOfView = StoredFieldOfView();
            if (auto* zoom = first->GetComponent<Zoom>()) zoom->defaultFOV = StoredFieldOfView();
        }
}

OUTSKIRTS_REGISTER_COMPONENT(PlayerSettings);
