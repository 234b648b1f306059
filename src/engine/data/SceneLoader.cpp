/*
 * Turns scene text into a live Scene and adds prefab instances to a scene that already exists.
 * Loading narrows from name to path to text, and LoadText does the building. Both routes keep one
 * order: open a batch, build the objects, apply their fields, close the batch. An error while
 * building leaves by exception, after the previous active scene is restored or the half-built
 * objects are handed to Destroy.
 */
#include "engine/data/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/AssetPaths.h"
#include "engine/data/JsonText.h"
#include "engine/data/ObjectJson.h"

namespace {
// Keeps the scene active and batched while it is built, whatever happens.
struct BuildGuard {
    Scene& scene;
    Scene* previous;
    // Initialisers run before the body, so `previous` holds the scene that was active before
    // SetActive replaces it.
    explicit BuildGuard(Scene& s) : scene(s), previous(Scene::Active()) {
        Scene::SetActive(&s);
        s.BeginBatch();
    }
    void Finish() {
        scene.EndBatch();
        done = true;
    }
    ~BuildGuard() {
        // Reached when building or EndBatch threw. The guard dies before the unique_ptr frees the
        // new scene, so the active pointer is moved off it in time. After Finish the new scene
        // stays active.
        if (!done) Scene::SetActive(previous);
    }
    bool done = false;
};
}  // namespace

std::unique_ptr<Scene> SceneLoader::Load(const std::string& name) { return LoadFile(AssetPaths::Scene(name)); }

std::unique_ptr<Scene> SceneLoader::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw DataError(path, "", "the scene file does not exist");
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(std::filesystem::path(path).stem().string(), ss.str(), path);
}

std::unique_ptr<Scene> SceneLoader::LoadText(const std::string& name, const std::string& text,
                                             const std::string& file) {
    // The builder's pending entries point at JSON until ApplyFields has run, so this document must
    // outlive that call.
    const Json doc = ParseJson(text, file);
    if (!doc.is_object()) throw DataError(file, "", "a scene file holds an object with \"objects\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") throw DataError(file, "/" + it.key(), "unknown scene key \"" + it.key() + "\"");
    auto scene = std::make_unique<Scene>(name);
    {
        BuildGuard guard(*scene);
        ObjectBuilder builder(*scene);
        RefScope& scope = builder.NewScope(file, nullptr);
        if (auto it = doc.find("objects"); it != doc.end()) {
            if (!it->is_array()) throw DataError(file, "/objects", "expected a list");
            for (size_t i = 0; i < it->size(); ++i)
                builder.Build((*it)[i], "/objects/" + std::to_string(i), nullptr, scope);
        }
        builder.ApplyFields();
        guard.Finish();
    }
    return scene;
}

Object& SceneLoader::InstantiatePrefab(Scene& scene, const std::string& name, Transform* parent,
                                       const std::function<void(Object&)>& place) {
    ObjectBuilder builder(scene);
    RefScope& scope = builder.NewScope(AssetPaths::Prefab(name), nullptr);
    scene.BeginBatch();
    try {
        Object& root = builder.Build(Json{{"prefab", name}}, "", parent, scope);
        builder.ApplyFields();
        // Runs after the fields, so a pose set here wins over the prefab's, and before EndBatch,
        // so Awake already sees it.
        if (place) place(root);
        scene.EndBatch();
        return root;
    } catch (...) {
        // Whatever was made of a broken prefab goes away with the frame.
        for (Object* o : builder.built()) Destroy(o);
        scene.EndBatch();
        throw;
    }
}

void SceneLoader::ClearCache() { ClearPrefabDocuments(); }
