#pragma once
// The pause menu and its mirror switch (a plain record on the game manager).
#include <vector>

#include "engine/core/Object.h"

class Toggle;

struct GameSettings {
    /// The pause-menu panel.
    Ref<Object> menuPause;
    /// The mirror switch.
    Ref<Toggle> mirrorsEnabled;

    void Fields(FieldVisitor& f);
    /// Stores the switch under "mirrorsEnabled", shows or hides every mirror, flushes the preferences.
    void UpdateMirrors(const std::vector<Ref<Object>>& mirrors) const;
};
