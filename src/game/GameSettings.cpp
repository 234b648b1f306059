/*
 * Copies the state of the mirror switch into the preferences and onto the mirror objects.
 */
#include "game/GameSettings.h"

#include "engine/platform/Preferences.h"
#include "engine/ui/Toggle.h"

void GameSettings::Fields(FieldVisitor& f) { f("menuPause", menuPause)("mirrorsEnabled", mirrorsEnabled); }

void GameSettings::UpdateMirrors(const std::vector<Ref<Object>>& mirrors) const {
    // An unset switch counts as off: the mirrors are hidden and 0 is stored.
    const bool on = mirrorsEnabled && mirrorsEnabled->isOn();
    Preferences::SetInt("mirrorsEnabled", on ? 1 : 0);
    for (const Ref<Object>& m : mirrors)
        if (m) m->SetActive(on);
    Preferences::Save();
}
