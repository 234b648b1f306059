#pragma once
// Where the game's read-only data lives (scenes, prefabs, fonts, sounds, textures).
#include <string>

class AssetPaths {
public:
    /// The assets folder: --assets, else $OUTSKIRTS_ASSETS, else the one the build was made from.
    static const std::string& Root();
    static void SetRoot(std::string root);
    /// Root() + "/" + relative.
    static std::string Resolve(const std::string& relative);
    /// The file of scene `name`: assets/scenes/<name>.json.
    static std::string Scene(const std::string& name) { return Resolve("scenes/" + name + ".json"); }
    /// The file of prefab `name`: assets/prefabs/<name>.json.
    static std::string Prefab(const std::string& name) { return Resolve("prefabs/" + name + ".json"); }
};
