#pragma once
// A scene: its objects in creation order, the frame phases that call their components,
// its routines, its services (physics world, render lists) and deferred destruction.
//
//   objects      CreateObject / objects / RootObjects
//   lookups      Find / FindWithTag / FindGameObjectsWithTag / FindObjectOfType / FindObjectsOfType
//                (all in creation order, active objects only unless includeInactive)
//   batches      BeginBatch / EndBatch: create many objects, set fields, then awaken them together
//   phases       StartPending, FixedUpdate, Update, LateUpdate, FlushDestroyed (the app calls them)
//   services     Service<S>() / FindService<S>(): per-scene systems made on first use
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

/// A per-scene system (the physics world, the render list). Destroyed with its scene,
/// after every object.
class SceneService {
public:
    virtual ~SceneService() = default;
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// The scene being played (or loaded); nullptr before the first load.
    static Scene* Active();
    static void SetActive(Scene* s);

    // ---- objects ------------------------------------------------------------------------
    /// Makes a new active object (child of `parent` when given).
    Object& CreateObject(std::string name = "Object", Transform* parent = nullptr);
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    std::vector<Object*> RootObjects() const;

    // ---- lookups ------------------------------------------------------------------------
    /// The first active object with this name, or a "a/b" path from a root object.
    Object* Find(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // ---- batches ------------------------------------------------------------------------
    /// Components added during a batch are awakened only at its end, in creation order.
    void BeginBatch();
    void EndBatch();

    // ---- frame phases (called by the app loop, in the order of docs/architecture.md) ----
    void StartPending();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    /// Destroys what Destroy() marked (and delayed destroys that are due).
    void FlushDestroyed();
    RoutineScheduler& routines() { return routines_; }

    // ---- services -----------------------------------------------------------------------
    template <class S>
    S& Service();
    template <class S>
    S* FindService() const;

    /// Number of components with lifecycle calls (tests and statistics).
    size_t componentCount() const { return components_.size(); }

private:
    friend class Object;
    friend class Component;
    friend void Destroy(Object*, float);
    friend void Destroy(Component*, float);

    void Register(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void Enable(Component& c);
    void DestroyNow(Component& c);
    static std::vector<Component*> Snapshot(const Object& o);
    static bool HasComponentToDestroy(const Object& o);
    void MarkDestroy(Object& o);

    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;  // creation order, Transforms excluded
    // For each step (fixed, frame, late) the components that may have it, in creation order:
    // rebuilt when components come or go or some turn out to have no such step, so a frame
    // does not walk the renderers and colliders that make up most of a scene.
    struct StepList {
        std::vector<Component*> list;
        bool stale = true;
    };
    StepList steps_[3];
    void MarkStepsStale();
    template <class Call>
    void RunStep(StepList& step, uint8_t idleBit, const char* name, Call call);
    std::vector<Component*> pendingStart_;
    std::vector<Component*> batch_;
    int batchDepth_ = 0;
    struct Delayed {
        Ref<Object> obj;
        Ref<Component> comp;
        double at;
    };
    std::vector<Delayed> delayed_;
    bool destroyQueued_ = false;
    bool tearingDown_ = false;
    RoutineScheduler routines_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
    std::vector<std::type_index> serviceOrder_;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class S>
S& Scene::Service() {
    auto it = services_.find(typeid(S));
    if (it != services_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    services_.emplace(typeid(S), std::move(s));
    serviceOrder_.push_back(typeid(S));
    return ref;
}

template <class S>
S* Scene::FindService() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
}

// Shorthands for the active scene, as components use them.
inline Object* FindObject(std::string_view name) { return Scene::Active() ? Scene::Active()->Find(name) : nullptr; }
inline Object* FindWithTag(std::string_view tag) {
    return Scene::Active() ? Scene::Active()->FindWithTag(tag) : nullptr;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Scene::Active() ? Scene::Active()->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Scene::Active() ? Scene::Active()->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}
