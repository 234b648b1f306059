/*
 * Active-state changes walk down the transform tree and hand components to the scene, which runs
 * their callbacks. A new component is stored on its object and then registered with the scene.
 * Destroy only sets marks or queues a delay; Scene::FlushDestroyed does the removal.
 */
#include "engine/core/Object.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

Object::~Object() = default;

void Object::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_->parent();
    UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, so a child that is switched off itself shields its
    // subtree when a parent toggles.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) {
        if (c.get() == transform_) continue;
        if (now)
            scene_->Activate(*c);
        else {
            scene_->Deactivate(*c);
            c->StopAllRoutines();
        }
    }
    for (Transform* child : transform_->children()) child->gameObject().UpdateActiveInHierarchy(now);
}

Component& Object::AddComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    // Stored before Register, which may run Awake at once, so that Awake can already find the
    // component on its object.
    components_.push_back(std::move(c));
    scene_->Register(ref);
    return ref;
}

void Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    Scene& s = obj->scene();
    if (delay > 0) {
        s.delayed_.push_back({obj, nullptr, Time::time() + delay});
        return;
    }
    s.MarkDestroy(*obj);
}

void Destroy(Component* c, float delay) {
    if (!c || c->destroyPending_ || dynamic_cast<Transform*>(c)) return;
    Scene& s = c->gameObject().scene();
    if (delay > 0) {
        s.delayed_.push_back({nullptr, c, Time::time() + delay});
        return;
    }
    c->destroyPending_ = true;
    s.destroyQueued_ = true;
}
