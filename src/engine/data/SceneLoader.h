#pragma once
// Scene and prefab files.
//
// A scene file:  { "objects": [ OBJECT, ... ] }
// An OBJECT:     { "name": "Player", "id": "player", "tag": "Player", "layer": 8, "active": true,
//                  "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w],
//                  "scale": [x, y, z],
//                  "components": [ { "type": "Rigidbody", "enabled": true, "mass": 70, ... } ],
//                  "children": [ OBJECT, ... ] }
// A prefab instance: { "prefab": "Bread", "override": { "Food": { ... }, "Child/Name/Light": { ... } },
//                  plus any of the OBJECT keys above, which apply to the instance's root }
// A prefab file (assets/prefabs/NAME.json) holds one OBJECT.
// References name an object by "id" (unique in its file, or in a prefab instance it holds), else
// by name, else by an "a/b" path;
// a component reference takes the first component of its kind on that object.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"

class SceneLoader {
public:
    /// How deep objects may nest in a scene (children, prefab instances and theirs); deeper is a
    /// DataError, as is a prefab that contains itself.
    static constexpr int kMaxNesting = 256;

    /// Builds the scene `name` from assets/scenes/<name>.json. Throws DataError.
    static std::unique_ptr<Scene> Load(const std::string& name);
    /// Builds a scene from a file path (its name is the file's stem). Throws DataError.
    static std::unique_ptr<Scene> LoadFile(const std::string& path);
    /// Builds a scene from JSON text; `file` names it in messages. Throws DataError.
    static std::unique_ptr<Scene> LoadText(const std::string& name, const std::string& text, const std::string& file);
    /// Adds the objects of prefab `name` to `scene` (awakened), under `parent` if given. Throws DataError.
    /// `place` may set the instance's pose before it is awakened.
    static Object& InstantiatePrefab(Scene& scene, const std::string& name, Transform* parent = nullptr,
                                     const std::function<void(Object&)>& place = {});
    /// Forgets cached prefab files (tests that write prefabs).
    static void ClearCache();
};
