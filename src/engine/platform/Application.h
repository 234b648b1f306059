#pragma once
// What gameplay may ask of the application as a whole.
#include <string>

class Application {
public:
    /// The version string shown to the player ("0.1.0").
    static std::string version();
    /// Ends the app after this frame.
    static void Quit();
    /// Asks the desktop to open a web address in the user's browser; false when it cannot.
    static bool OpenURL(const std::string& url);
    /// Frees assets no scene refers to any more (caches of clips, textures, meshes).
    static void UnloadUnusedAssets();
};
