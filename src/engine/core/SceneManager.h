#pragma once
// Scene switching by name. A load asked for during a frame happens at the end of that frame.
#include <functional>
#include <memory>
#include <string>

class Scene;

class SceneManager {
public:
    /// Builds a scene by name; throws std::runtime_error naming the file and JSON path on error.
    using Loader = std::function<std::unique_ptr<Scene>(const std::string& name)>;

    /// Asks for the scene `name` to replace the current one at the end of this frame.
    static void LoadScene(const std::string& name);
    /// The scene being played, or nullptr.
    static Scene* ActiveScene();
    /// The name of the pending load, or "" when none is pending.
    static const std::string& PendingLoad();
    /// The name of the scene the active one replaced, or "" for the first scene.
    static const std::string& PreviousScene();

    // Used by the app loop.
    static void SetLoader(Loader loader);
    /// Unloads the current scene and loads `name` at once (throws on a scene error).
    static void LoadNow(const std::string& name);
    /// Carries out a pending load; returns true when one happened.
    static bool ApplyPendingLoad();
    /// Unloads the current scene (app exit, tests).
    static void Unload();
};
