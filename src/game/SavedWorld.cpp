/*
 * Grades the current save in a fixed order, and the first verdict that applies ends the check: no
 * game, damaged, newer, intact. Damage is ruled out before the format is read, so the version is
 * loaded only from a save whose roots open.
 */
#include "game/SavedWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"

SavedWorldCheck CheckSavedWorld() {
    SavedWorldCheck check;
    if (Preferences::GetInt("GameStarted", 0) == 0) return check;
    check.damagedRoots = SavePackage::DamagedRoots();
    // A root with no file may not be among those reported so far, so these three are tested by
    // name; the search keeps one already listed from being counted twice.
    for (const char* root : {"Player", "Items", "JunkyardCars"})
        if (!SavePackage::FileExists(std::string(root) + ".json") &&
            std::find(check.damagedRoots.begin(), check.damagedRoots.end(), root) == check.damagedRoots.end())
            check.damagedRoots.push_back(root);
    if (!check.damagedRoots.empty()) {
        check.state = SavedWorldState::Damaged;
        Log::Error("The saved game is damaged: {} root(s) do not open, the first is \"{}\"", check.damagedRoots.size(),
                   check.damagedRoots.front());
        return check;
    }
    // Without this root the version stays 0, which is not above kSaveFormatVersion, so such a save
    // still ends as Intact.
    if (SavePackage::FileExists(std::string(kSaveFormatRoot) + ".json"))
        check.version = SavePackage::Load<int>(kSaveFormatKey, kSaveFormatRoot);
    if (check.version > kSaveFormatVersion) {
        check.state = SavedWorldState::Newer;
        Log::Error(
            "The saved game was written by a newer version of the game (save format {}, this game reads up to {})",
            check.version, kSaveFormatVersion);
        return check;
    }
    check.state = SavedWorldState::Intact;
    return check;
}
