#pragma once
// A scene object: name, tag, layer, active flags, a Transform and components.
//
//   identity      name / tag / layer / CompareTag / id (the scene file's id)
//   activity      activeSelf / activeInHierarchy / SetActive
//   components    AddComponent<T> / GetComponent<T> / GetComponents<T> / ...InChildren / ...InParent
//   destruction   Destroy(object or component[, delay]) — deferred to the end of the frame
//
// Objects are made by Scene::CreateObject (or by loading and Instantiate) and owned by their scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

class Scene;
class Object;
void Destroy(Object* obj, float delay);

class Object final : public Trackable {
public:
    std::string name;
    std::string tag = "Untagged";
    /// Physics and rendering layer, 0..31.
    int layer = 0;
    /// The id this object had in its scene or prefab file ("" for objects made at run time).
    std::string id;

    ~Object() override;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    // ---- activity -----------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object and its children; hiding stops their routines.
    void SetActive(bool on);

    // ---- components ---------------------------------------------------------------------
    /// Adds a component of type T, awakening it at once when the object is active.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(std::make_unique<T>()));
    }
    /// Adds a made component (used by loaders, which create it by type name).
    Component& AddComponent(std::unique_ptr<Component> c);
    /// The first component of kind T (derived kinds included), or nullptr.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Searches this object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Transform;
    friend void Destroy(Object*, float);
    Object() = default;
    void UpdateActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

/// Destroys an object with its children at the end of the frame (or after `delay` scaled seconds).
void Destroy(Object* obj, float delay);
inline void Destroy(Object* obj) { Destroy(obj, 0); }
/// Removes a component at the end of the frame (a Transform cannot be removed).
void Destroy(Component* c, float delay);
inline void Destroy(Component* c) { Destroy(c, 0); }

// ---- template definitions ----------------------------------------------------------------

template <class T>
T* Object::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

// Ref<T> field access, which needs GetComponent.
namespace fields_detail {
template <class T>
class RefAccessImpl final : public RefAccess {
public:
    explicit RefAccessImpl(Ref<T>& r) : r_(r) {}
    Object* TargetObject() const override {
        T* t = r_.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, Object>)
            return t;
        else
            return &t->gameObject();
    }
    Component* TargetComponent() const override {
        if constexpr (std::is_same_v<T, Object>)
            return nullptr;
        else
            return r_.get();
    }
    bool AssignObject(Object* obj) override {
        if (!obj) {
            r_.Reset();
            return true;
        }
        if constexpr (std::is_same_v<T, Object>) {
            r_.Reset(obj);
            return true;
        } else {
            T* c = obj->GetComponent<T>();
            r_.Reset(c);
            return c != nullptr;
        }
    }
    bool AssignComponent(Component* c) override {
        if constexpr (std::is_same_v<T, Object>)
            return false;
        else {
            T* t = dynamic_cast<T*>(c);
            if (!t) return false;
            r_.Reset(t);
            return true;
        }
    }
    void Clear() override { r_.Reset(); }
    std::string KindName() const override {
        if constexpr (std::is_same_v<T, Object>)
            return "Object";
        else if constexpr (requires { T::kTypeName; })
            return T::kTypeName;
        else
            return "Component";
    }

private:
    Ref<T>& r_;
};
}  // namespace fields_detail
