/*
 * Serialises a scene by first giving each object a textual id, then writing the root objects
 * recursively with references expressed as those ids, and finally stamping the ids onto the JSON.
 * The id map must therefore be complete before the first object is written.
 */
#include "engine/data/SceneWriter.h"

#include <fstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/data/ObjectJson.h"

std::string SceneWriter::ToText(const Scene& scene) {
    // Every referenced object needs an id that is unique in the file: its own id or name when
    // those are unique, otherwise "name#n".
    std::unordered_map<std::string, int> uses;
    for (auto& o : scene.objects()) uses[o->id.empty() ? o->name : o->id]++;
    std::unordered_map<const Object*, std::string> ids;
    std::unordered_map<std::string, int> seen;
    for (auto& o : scene.objects()) {
        const std::string base = o->id.empty() ? o->name : o->id;
        const int n = seen[base]++;
        // Two objects whose base is "Crate" become "Crate#0" and "Crate#1"; a single one stays
        // "Crate".
        ids[o.get()] = uses[base] == 1 ? base : base + "#" + std::to_string(n);
    }
    JsonWriter::RefWriter refs = [&](RefAccess& r) -> Json { return ids.at(r.TargetObject()); };
    Json objects = Json::array();
    std::function<void(const Object&, Json&)> withIds = [&](const Object& o, Json& j) {
        j["id"] = ids.at(&o);
        if (!j.contains("children")) return;
        size_t i = 0;
        // The index advances only for children that are not being destroyed, so it relies on
        // ObjectToJson listing exactly those, in the same order.
        for (Transform* c : o.transform().children())
            if (!c->gameObject().destroyPending()) withIds(c->gameObject(), j["children"][i++]);
    };
    for (Object* root : scene.RootObjects()) {
        Json j = ObjectToJson(*root, refs, nullptr, true);
        withIds(*root, j);
        objects.push_back(std::move(j));
    }
    return Json{{"objects", objects}}.dump(2);
}

bool SceneWriter::WriteFile(const Scene& scene, const std::string& path) {
    std::ofstream out(path);
    if (out) out << ToText(scene) << "\n";
    if (!out) {
        Log::Error("Cannot write the scene to {}", path);
        return false;
    }
    return true;
}
