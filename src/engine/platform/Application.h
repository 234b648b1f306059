#pragma once
// What gameplay may ask of the application as a whole.
//
//   version        the version string
//   quitting       Quit (at once, after this frame); RequestQuit (the window's close button), which
//                  the wantsToQuit handlers may turn down, to quit later themselves
//   desktop        OpenURL
//   assets         UnloadUnusedAssets
#include <functional>
#include <string>

class Application {
public:
    /// The version string shown to the player ("0.1.0").
    static std::string version();
    /// Ends the app after this frame.
    static void Quit();
    /// The user asks to close the app (the window's close button): it ends after this frame
    /// unless a wantsToQuit handler answers false; that handler calls Quit() when it is done.
    static void RequestQuit();
    /// Adds a handler asked by RequestQuit (in the order added, until one answers false);
    /// returns the id that RemoveWantsToQuit takes.
    static int AddWantsToQuit(std::function<bool()> handler);
    static void RemoveWantsToQuit(int id);
    /// Asks the desktop to open a web address in the user's browser; false when it cannot.
    static bool OpenURL(const std::string& url);
    /// Frees assets no scene refers to any more (caches of clips, textures, meshes).
    static void UnloadUnusedAssets();
};
