#pragma once
// Whether the saved world can be loaded whole, before anything of it is read into a scene: the
// menu asks before it continues a game, the loader before it restores one, so a damaged save is
// told to the player instead of starting a half-read world.
//
//   format     kSaveFormatVersion: what every save writes under "version" in the root "SaveFormat"
//   checking   CheckSavedWorld: nothing saved, intact, damaged (which roots), or from a newer game
#include <string>
#include <vector>

/// The save format this build writes. A later build that changes the format raises it and
/// teaches the loader's migration step to bring older saves up to date.
inline constexpr int kSaveFormatVersion = 1;
inline constexpr const char* kSaveFormatRoot = "SaveFormat";
inline constexpr const char* kSaveFormatKey = "version";

enum class SavedWorldState {
    None,     // no game was saved ("GameStarted" is 0)
    Intact,   // every root opens and the format is this build's or older
    Damaged,  // a root is damaged, truncated, tampered with, written under another password or gone
    Newer,    // written by a newer build of the game
};

struct SavedWorldCheck {
    SavedWorldState state = SavedWorldState::None;
    /// The roots that do not open (for Damaged).
    std::vector<std::string> damagedRoots;
    /// The format the save was written in; 0 for saves from before the format was recorded.
    int version = 0;
};

/// Looks at the current save of the save package under its current settings. The roots every
/// save writes and the loader cannot do without ("Player", "Items", "JunkyardCars") count as
/// damaged when they are missing.
SavedWorldCheck CheckSavedWorld();
