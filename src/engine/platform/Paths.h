#pragma once
// The persistent data folder: $XDG_DATA_HOME/outskirts (~/.local/share/outskirts), or --data-dir.
// It holds the preferences, "QuickSave", "Radio", "Textures", "PcGames", "PcGamesSaves", "Mods",
// photos and the log file.
#include <string>

class Paths {
public:
    /// The data folder (created on first use).
    static const std::string& persistentDataPath();
    /// Uses `dir` as the data folder from now on (--data-dir, tests).
    static void SetPersistentDataPath(const std::string& dir);
    /// persistentDataPath() + "/" + relative.
    static std::string InData(const std::string& relative);
};
