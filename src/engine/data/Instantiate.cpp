/*
 * Copies a live object tree by writing it to a JSON snapshot through the components' field lists
 * and building a new tree from that snapshot. References are written as indices while the snapshot
 * is taken and turned back into pointers when the builder applies the fields. Both directions
 * depend on the source list and the built list having the same depth-first order. A prefab goes
 * through SceneLoader instead, because it starts from a document and not from a live object.
 */
#include "engine/data/Instantiate.h"

#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/ObjectJson.h"
#include "engine/data/SceneLoader.h"

std::shared_ptr<Prefab> Prefab::Load(const std::string& key) {
    static std::unordered_map<std::string, std::shared_ptr<Prefab>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    PrefabDocument(key);  // throws when the file is missing or broken
    auto p = std::make_shared<Prefab>();
    p->key = key;
    // Stored only once the document has loaded, so a key that failed is tried again on the next
    // call.
    cache[key] = p;
    return p;
}

namespace {
void CollectHierarchy(const Object& o, std::vector<const Object*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children())
        if (!c->gameObject().destroyPending()) CollectHierarchy(c->gameObject(), out);
}

// The index counts the Transform as well, although ObjectToJson leaves it out of the snapshot. The
// number fits the copy because the builder adds the other components in their original order.
int ComponentIndex(const Component* c) {
    const auto& list = c->gameObject().components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return static_cast<int>(i);
    return -1;
}

struct Target {
    Object* object;
    Component* component;
};

// `place` sets the copy's pose before it is awakened.
Object& Copy(const Object& original, Transform* parent, const std::function<void(Object&)>& place) {
    Scene& scene = original.scene();
    std::vector<const Object*> source;
    // Objects waiting to be destroyed are skipped here and in ObjectToJson alike; if only one of
    // them did so, the indices after such an object would point at the wrong copy.
    CollectHierarchy(original, source);
    std::unordered_map<const Object*, int> index;
    for (size_t i = 0; i < source.size(); ++i) index[source[i]] = static_cast<int>(i);

    // Snapshot through the field lists; references become {"$local": object, "$component": n}
    // inside the hierarchy and {"$external": n} outside it.
    std::vector<Target> external;
    JsonReader::SharedAssets shared;
    // With a root (0) and its children A (1) and B (2), a reference to the component in slot 1 of
    // B becomes {"$local": 2, "$component": 1}. A reference to B itself gets component -1.
    JsonWriter::RefWriter writeRef = [&](RefAccess& r) -> Json {
        Object* obj = r.TargetObject();
        Component* comp = r.TargetComponent();
        if (auto it = index.find(obj); it != index.end())
            return Json{{"$local", it->second}, {"$component", comp ? ComponentIndex(comp) : -1}};
        external.push_back({obj, comp});
        return Json{{"$external", external.size() - 1}};
    };
    const Json snapshot = ObjectToJson(original, writeRef, &shared, true);

    std::vector<Object*> copies;
    JsonReader::RefReader readRef = [&](const Json& v, RefAccess& r) {
        if (v.contains("$external")) {
            const Target& t = external.at(v["$external"].get<size_t>());
            if (t.component ? r.AssignComponent(t.component) : r.AssignObject(t.object)) return;
            r.Clear();  // the target went away while copying
            return;
        }
        Object* obj = copies.at(v["$local"].get<size_t>());
        const int ci = v["$component"].get<int>();
        if (ci >= 0 && ci < static_cast<int>(obj->components().size()))
            r.AssignComponent(obj->components()[ci].get());
        else
            r.AssignObject(obj);
    };

    // The batch stays open until fields, references and pose are all set, and is closed on the
    // failure path too.
    scene.BeginBatch();
    ObjectBuilder builder(scene, readRef, &shared);
    RefScope& scope = builder.NewScope("copy of \"" + original.name + "\"", nullptr);
    Object* root = nullptr;
    try {
        root = &builder.Build(snapshot, "", parent, scope);
        // The reference reader looks into this list, so it has to be filled before ApplyFields
        // runs.
        copies = builder.built();  // depth-first order, the same as `source`
        // The snapshot carries the ids of the originals; a copy must not answer to the same id.
        for (Object* c : copies) c->id.clear();
        builder.ApplyFields();
        if (place) place(*root);
    } catch (...) {
        // A half-built copy is taken out again before the error goes on to the caller.
        for (Object* o : builder.built()) Destroy(o);
        scene.EndBatch();
        throw;
    }
    scene.EndBatch();
    return *root;
}
}  // namespace

Object& Instantiate(const Object& original) {
    return Copy(original, nullptr, [&](Object& o) {
        o.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
        // The copy has no parent, so the original's world scale becomes its local scale.
        o.transform().setLocalScale(original.transform().lossyScale());
    });
}

Object& Instantiate(const Object& original, Transform* parent) { return Copy(original, parent, {}); }

Object& Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Copy(original, parent, [&](Object& o) { o.transform().SetPositionAndRotation(position, rotation); });
}

Object& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    Scene* scene = Scene::Active();
    if (!scene) throw std::runtime_error("no scene to instantiate \"" + prefab.key + "\" into");
    return SceneLoader::InstantiatePrefab(*scene, prefab.key, parent,
                                          [&](Object& o) { o.transform().SetPositionAndRotation(position, rotation); });
}
