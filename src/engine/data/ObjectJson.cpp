/*
 * Turns object JSON into live objects and live objects back into JSON. Building takes two passes:
 * Build creates objects and components and queues each component's JSON, then ApplyFields reads
 * the queued fields, when objects later in the document also exist and can be referred to. A
 * prefab instance is built from its own cached document in a scope of its own, whose parent is the
 * scope of the file that uses it. These scopes decide which object an id or name means. The queue
 * points into the JSON, so documents must stay alive and unchanged until ApplyFields has finished.
 */
#include "engine/data/ObjectJson.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/data/AssetPaths.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneLoader.h"

namespace {
// Build refuses a key that is not listed here, so a new object-level key has to be added to this
// set as well as to the code that reads it.
const std::set<std::string, std::less<>> kObjectKeys = {"name",       "id",       "tag",      "layer",
                                                        "active",     "position", "rotation", "scale",
                                                        "components", "children", "prefab",   "override"};

// A std::map keeps its entries in place when others are added. Building one prefab can load
// another while a reference to the first document is in use.
std::map<std::string, Json>& PrefabCache() {
    static std::map<std::string, Json> cache;
    return cache;
}

// The name an object of a document has ("Object" when none is given; a wrong type is reported
// when the object is built).
std::string NameOf(const Json& obj) {
    auto it = obj.find("name");
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string("Object");
}

// Finds the component JSON an override key ("Type" or "Child/Path/Type") names inside a prefab document.
Json* FindOverrideTarget(Json& root, const std::string& key) {
    // For "Turret/Barrel/Gun" this steps to the child Turret, then to its child Barrel, and then
    // looks for a component of type Gun. The first match wins at each step. Only this document is
    // searched, so components inside a nested prefab are not found.
    Json* obj = &root;
    std::string rest = key;
    for (size_t slash; (slash = rest.find('/')) != std::string::npos;) {
        const std::string child = rest.substr(0, slash);
        rest = rest.substr(slash + 1);
        Json* next = nullptr;
        if (auto children = obj->find("children"); children != obj->end() && children->is_array())
            for (auto& c : *children)
                if (c.is_object() && NameOf(c) == child) {
                    next = &c;
                    break;
                }
        if (!next) return nullptr;
        obj = next;
    }
    auto components = obj->find("components");
    if (components == obj->end() || !components->is_array()) return nullptr;
    for (auto& c : *components)
        if (c.is_object() && c.contains("type") && c["type"] == rest) return &c;
    return nullptr;
}
}  // namespace

const Json& PrefabDocument(const std::string& name) {
    auto& cache = PrefabCache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    const std::string file = AssetPaths::Prefab(name);
    std::ifstream in(file);
    if (!in) throw DataError(file, "", "prefab \"" + name + "\" does not exist");
    std::stringstream ss;
    ss << in.rdbuf();
    Json doc = ParseJson(ss.str(), file);
    if (!doc.is_object()) throw DataError(file, "", "a prefab holds one object");
    // Only a document that passed the checks is cached, so a missing or broken file is read again
    // on the next request.
    return cache.emplace(name, std::move(doc)).first->second;
}

// Must not run between Build and ApplyFields, because queued components point into these
// documents.
void ClearPrefabDocuments() { PrefabCache().clear(); }

// ---- building -----------------------------------------------------------------------------

ObjectBuilder::ObjectBuilder(Scene& scene, JsonReader::RefReader customRefs, const JsonReader::SharedAssets* shared)
    : scene_(scene), customRefs_(std::move(customRefs)), shared_(shared) {}

// The returned reference is kept by queued components and as the parent of later scopes, so
// scopes_ must not move its elements when it grows.
RefScope& ObjectBuilder::NewScope(const std::string& file, RefScope* parent) {
    scopes_.push_back(RefScope{parent, file, {}, {}});
    return scopes_.back();
}

Object& ObjectBuilder::Build(const Json& j, const std::string& path, Transform* parent, RefScope& scope) {
    if (!j.is_object()) throw DataError(scope.file, path, "expected an object");
    // The level lasts for this call, so prefab instances add to the depth as children do.
    const NestingLevel level(depth_);
    if (depth_ > SceneLoader::kMaxNesting)
        throw DataError(scope.file, path,
                        "objects are nested deeper than " + std::to_string(SceneLoader::kMaxNesting) + " levels");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.contains(it.key()))
            throw DataError(scope.file, path + "/" + it.key(), "unknown object key \"" + it.key() + "\"");
    if (j.contains("prefab")) return BuildPrefabInstance(j, path, parent, scope);
    if (j.contains("override")) throw DataError(scope.file, path + "/override", "\"override\" needs a \"prefab\"");

    Object& o = scene_.CreateObject("Object", parent);
    // Recorded before the children are built, which makes built_ a depth-first list; Instantiate
    // depends on that order. A prefab's root is entered once, by the inner Build call.
    built_.push_back(&o);
    scope.objects.push_back(&o);
    ApplyObjectKeys(o, j, path, scope, false);

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) throw DataError(scope.file, path + "/components", "expected a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& cj = (*it)[i];
            const std::string cpath = path + "/components/" + std::to_string(i);
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                throw DataError(scope.file, cpath, "a component needs a \"type\"");
            const std::string type = cj["type"].get<std::string>();
            auto comp = ComponentRegistry::Create(type);
            if (!comp) throw DataError(scope.file, cpath + "/type", "unknown component type \"" + type + "\"");
            if (auto e = cj.find("enabled"); e != cj.end()) {
                if (!e->is_boolean()) throw DataError(scope.file, cpath + "/enabled", "expected true or false");
                comp->setEnabled(e->get<bool>());  // not yet on an object: only the flag changes
            }
            Component& c = o.AddComponent(std::move(comp));
            // The fields wait for ApplyFields, since a reference may name an object that is not
            // built yet. `cj` is kept by address, not copied.
            pending_.push_back({&c, &cj, cpath, &scope});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) throw DataError(scope.file, path + "/children", "expected a list");
        for (size_t i = 0; i < it->size(); ++i)
            Build((*it)[i], path + "/children/" + std::to_string(i), &o.transform(), scope);
    }
    return o;
}

Object& ObjectBuilder::BuildPrefabInstance(const Json& j, const std::string& path, Transform* parent, RefScope& scope) {
    if (!j["prefab"].is_string()) throw DataError(scope.file, path + "/prefab", "expected a prefab name");
    const std::string name = j["prefab"].get<std::string>();
    // If A holds B and B holds A, the second A is found in the chain and reported as "A" > "B" >
    // "A"; without this check the building would recurse until the nesting limit.
    if (std::find(prefabChain_.begin(), prefabChain_.end(), name) != prefabChain_.end()) {
        std::string chain;
        for (const auto& p : prefabChain_) chain += "\"" + p + "\" > ";
        throw DataError(scope.file, path + "/prefab",
                        "the prefab \"" + name + "\" contains itself: " + chain + "\"" + name + "\"");
    }
    const Json* doc;
    try {
        doc = &PrefabDocument(name);
    } catch (const DataError& e) {
        // The error is reported at the place that names the prefab, with the prefab's own message
        // inside it.
        throw DataError(scope.file, path + "/prefab", e.what());
    }
    if (auto ov = j.find("override"); ov != j.end()) {
        if (!ov->is_object()) throw DataError(scope.file, path + "/override", "expected an object");
        // Overrides go into a private copy, because the cached document serves other instances
        // too. The copy is kept in ownedJson_, as queued components will point into it.
        ownedJson_.push_back(*doc);
        Json& patched = ownedJson_.back();
        for (auto it = ov->begin(); it != ov->end(); ++it) {
            Json* target = FindOverrideTarget(patched, it.key());
            if (!target)
                throw DataError(scope.file, path + "/override/" + it.key(), "the prefab has no such component");
            if (!it->is_object()) throw DataError(scope.file, path + "/override/" + it.key(), "expected an object");
            // A merge patch changes only the keys it names: {"speed": 5, "points": [1, 2]} patched
            // with {"speed": 8, "points": [3]} gives speed 8 and points [3]. Lists are replaced
            // whole, and a null removes the key, which leaves the field at the component's own
            // default.
            target->merge_patch(*it);
        }
        doc = &patched;
    }
    // A scope for each instance lets two instances of one prefab use the same ids without a clash.
    RefScope& inner = NewScope(AssetPaths::Prefab(name), &scope);
    prefabChain_.push_back(name);
    PopOnExit pop{prefabChain_};
    // The path starts afresh because errors in here name the prefab's file.
    Object& root = Build(*doc, "", parent, inner);
    pop.Now();  // the instance's own children in this file may hold the same prefab again
    // The root belongs to both scopes, so the file that places the instance can refer to it by
    // name.
    scope.objects.push_back(&root);
    // Applied after the prefab's own keys, so what the instance states wins and what it omits
    // stays as the prefab has it.
    ApplyObjectKeys(root, j, path, scope, true);
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) throw DataError(scope.file, path + "/children", "expected a list");
        for (size_t i = 0; i < it->size(); ++i)
            Build((*it)[i], path + "/children/" + std::to_string(i), &root.transform(), scope);
    }
    return root;
}

void ObjectBuilder::ApplyObjectKeys(Object& o, const Json& j, const std::string& path, RefScope& scope,
                                    bool prefabRoot) {
    // Object-level keys read through a JsonReader so that they get the same checks and messages.
    JsonReader r(j, scope.file, path, {}, nullptr);
    std::string id;
    bool active = true;
    int layer = o.layer;
    // Starts from the current pose, so a missing key writes back the value already there.
    Vector3 pos = o.transform().localPosition(), scale = o.transform().localScale();
    Quaternion rot = o.transform().localRotation();
    // There is no Finish on this reader: "components", "children" and the like are not read
    // through it, and Build has already checked the keys.
    r("name", o.name)("id", id)("tag", o.tag)("layer", layer)("active", active);
    r("position", pos)("rotation", rot)("scale", scale);
    if (layer < 0 || layer > 31) throw DataError(scope.file, path + "/layer", "a layer is 0..31");
    o.layer = layer;
    o.transform().setLocalPosition(pos);
    o.transform().setLocalRotation(rot);
    o.transform().setLocalScale(scale);
    // Called only when the key is present; otherwise an instance would switch on a prefab root
    // that its file made inactive.
    if (j.contains("active")) o.SetActive(active);
    if (!id.empty()) {
        if (scope.ids.contains(id)) throw DataError(scope.file, path + "/id", "the id \"" + id + "\" is used twice");
        scope.ids[id] = &o;
        // A prefab root keeps the id from its own file. If that is "car" and the scene says
        // "car2", the scene finds it as "car2" through its scope while o.id stays "car".
        if (!prefabRoot || o.id.empty()) o.id = id;
    }
}

// Tries the nearest scope first and then its parents, with ids before names in each. Next come ids
// inside prefab instances below the scope, and last a path of names. Returns nullptr when nothing
// fits.
Object* ObjectBuilder::Resolve(const std::string& key, RefScope& scope) const {
    for (RefScope* s = &scope; s; s = s->parent) {
        if (auto it = s->ids.find(key); it != s->ids.end()) return it->second;
        for (Object* o : s->objects)
            if (o->name == key) return o;
    }
    // An id inside a prefab instance of this file (a scene may point at a prefab's child).
    Object* inner = nullptr;
    for (const RefScope& s : scopes_) {
        // Only scopes with the starting scope among their ancestors count, so an id in an
        // unrelated file is not picked up.
        if (&s == &scope || !s.parent) continue;
        for (RefScope* up = s.parent; up; up = up->parent) {
            if (up != &scope) continue;
            if (auto it = s.ids.find(key); it != s.ids.end()) {
                // Two instances of one prefab hold the same inner ids, so such an id names no
                // single object; it is refused rather than left to build order.
                if (inner && inner != it->second) throw std::runtime_error("the id \"" + key + "\" is ambiguous");
                inner = it->second;
            }
        }
    }
    if (inner) return inner;
    // "a/b/c": a path of names from any object of the scope chain
    const size_t slash = key.find('/');
    if (slash == std::string::npos) return nullptr;
    const std::string head = key.substr(0, slash);
    // For "car/wheels/left" the head "car" may be a name or an id, and Find gets "wheels/left". If
    // one match lacks that path, the search goes on with the next.
    for (RefScope* s = &scope; s; s = s->parent)
        for (Object* o : s->objects)
            if (o->name == head || o->id == head)
                if (Transform* t = o->transform().Find(key.substr(slash + 1))) return &t->gameObject();
    return nullptr;
}

// Call this after the last Build, so that references can reach the whole tree.
void ObjectBuilder::ApplyFields() {
    for (auto& p : pending_) {
        RefScope* scope = p.scope;
        JsonReader::RefReader refs = [this, scope](const Json& v, RefAccess& r) {
            // JSON objects go to the caller's reader, which is how Instantiate gets its "$local"
            // and "$external" forms back; texts are resolved here as ids or names.
            if (customRefs_ && v.is_object()) return customRefs_(v, r);
            if (!v.is_string()) throw std::runtime_error("expected the id or name of an object");
            const std::string key = v.get<std::string>();
            Object* target = Resolve(key, *scope);
            if (!target) throw std::runtime_error("no object \"" + key + "\" to refer to");
            if (!r.AssignObject(target)) throw std::runtime_error("object \"" + key + "\" has no " + r.KindName());
        };
        JsonReader reader(*p.json, scope->file, p.path, refs, shared_);
        // Build has already used these two keys, and Finish would otherwise report them as
        // unknown.
        reader.Ignore("type");
        reader.Ignore("enabled");
        p.component->Fields(reader);
        reader.Finish();
    }
    pending_.clear();
}

// ---- writing ------------------------------------------------------------------------------

Json ObjectToJson(const Object& o, const JsonWriter::RefWriter& refs, JsonReader::SharedAssets* shared,
                  bool recursive) {
    // Tag, layer, active and enabled are written only when they differ from their defaults, and
    // the id only when there is one.
    Json j = Json::object();
    j["name"] = o.name;
    if (!o.id.empty()) j["id"] = o.id;
    if (o.tag != "Untagged") j["tag"] = o.tag;
    if (o.layer != 0) j["layer"] = o.layer;
    if (!o.activeSelf()) j["active"] = false;
    const Transform& t = o.transform();
    const Vector3 p = t.localPosition(), s = t.localScale();
    const Quaternion q = t.localRotation();
    j["position"] = JsonNumbers(&p.x, 3);
    // Written as four numbers, which the reader takes as a quaternion, so the rotation does not
    // pass through Euler angles.
    j["rotation"] = JsonNumbers(q);
    j["scale"] = JsonNumbers(&s.x, 3);
    Json comps = Json::array();
    for (auto& c : o.components()) {
        // The Transform is already covered by the pose keys above, and Build expects a new object
        // to have one.
        if (c.get() == &t) continue;
        Json cj = Json::object();
        cj["type"] = c->TypeName();
        if (!c->enabled()) cj["enabled"] = false;
        JsonWriter w(cj, refs, shared);
        // The same field list that reads a component writes it here, so a field missing from the
        // list is also missing from copies.
        c->Fields(w);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    if (recursive && t.childCount() > 0) {
        Json children = Json::array();
        for (Transform* c : t.children())
            if (!c->gameObject().destroyPending())
                children.push_back(ObjectToJson(c->gameObject(), refs, shared, true));
        j["children"] = std::move(children);
    }
    return j;
}
