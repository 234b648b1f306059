/*
 * Owns the one current scene and swaps it by name. LoadScene only records a name; ApplyPendingLoad
 * later hands it to LoadNow, which drops the old scene before the loader builds the next.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/Scene.h"

namespace {
struct State {
    SceneManager::Loader loader;
    std::unique_ptr<Scene> scene;
    std::string pending;
    std::string previous;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SceneManager::LoadScene(const std::string& name) { S().pending = name; }
Scene* SceneManager::ActiveScene() { return S().scene.get(); }
const std::string& SceneManager::PendingLoad() { return S().pending; }
const std::string& SceneManager::PreviousScene() { return S().previous; }
void SceneManager::SetLoader(Loader loader) { S().loader = std::move(loader); }

void SceneManager::LoadNow(const std::string& name) {
    if (!S().loader) throw std::runtime_error("no scene loader is set");
    S().pending.clear();
    S().previous = S().scene ? S().scene->name() : "";
    Unload();
    // If the loader throws, no scene is held, since Unload has already run.
    S().scene = S().loader(name);
    Scene::SetActive(S().scene.get());
}

bool SceneManager::ApplyPendingLoad() {
    if (S().pending.empty()) return false;
    // Copied because LoadNow clears the pending string before it uses the name.
    const std::string name = S().pending;
    LoadNow(name);
    return true;
}

void SceneManager::Unload() {
    S().scene.reset();
    Scene::SetActive(nullptr);
}
