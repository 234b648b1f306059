#pragma once
// The object format shared by scene files, prefabs, Instantiate and --dump-scene (internal to data/).
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/JsonFields.h"

/// Ids and names visible to references of one file (a scene, or one prefab instance inside it).
struct RefScope {
    RefScope* parent = nullptr;
    std::string file;
    std::unordered_map<std::string, Object*> ids;
    std::vector<Object*> objects;
};

/// Builds objects from JSON in two passes: structure first, then fields (so that references can
/// point at objects defined later), all inside one scene batch so that Awake comes last.
class ObjectBuilder {
public:
    ObjectBuilder(Scene& scene, JsonReader::RefReader customRefs = {},
                  const JsonReader::SharedAssets* shared = nullptr);
    /// Creates the object `j` (and its children) under `parent`.
    Object& Build(const Json& j, const std::string& path, Transform* parent, RefScope& scope);
    /// A fresh scope for a file.
    RefScope& NewScope(const std::string& file, RefScope* parent);
    /// Applies every component's fields; throws DataError.
    void ApplyFields();
    /// The objects built, in creation order.
    const std::vector<Object*>& built() const { return built_; }

private:
    struct NestingLevel {
        int& depth;
        explicit NestingLevel(int& d) : depth(++d) {}
        ~NestingLevel() { --depth; }
    };
    struct PopOnExit {
        std::vector<std::string>& chain;
        bool done = false;
        void Now() {
            if (!std::exchange(done, true)) chain.pop_back();
        }
        ~PopOnExit() { Now(); }
    };
    struct Pending {
        Component* component;
        const Json* json;
        std::string path;
        RefScope* scope;
    };
    Object& BuildPrefabInstance(const Json& j, const std::string& path, Transform* parent, RefScope& scope);
    void ApplyObjectKeys(Object& o, const Json& j, const std::string& path, RefScope& scope, bool prefabRoot);
    Object* Resolve(const std::string& key, RefScope& scope) const;

    Scene& scene_;
    JsonReader::RefReader customRefs_;
    const JsonReader::SharedAssets* shared_;
    std::deque<RefScope> scopes_;
    std::deque<Json> ownedJson_;  // patched prefab documents, alive until fields are applied
    std::vector<Pending> pending_;
    std::vector<Object*> built_;
    int depth_ = 0;
    std::vector<std::string> prefabChain_;  // the prefabs being built, outermost first
};

/// The prefab document `name`, parsed once per process. Throws DataError.
const Json& PrefabDocument(const std::string& name);
void ClearPrefabDocuments();

/// One object (with children when `recursive`) as JSON; `refs` writes references.
Json ObjectToJson(const Object& o, const JsonWriter::RefWriter& refs, JsonReader::SharedAssets* shared, bool recursive);
