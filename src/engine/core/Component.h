#pragma once
// The base of every behaviour. A component lives on one Object and is called by the scene at
// fixed moments (see docs/architecture.md for the frame order):
//
//   Awake       once, when created (at scene load: after every component of the scene exists)
//   OnEnable    each time it becomes enabled and its object active
//   Start       once, before its first FixedUpdate/Update (all Awakes of a scene come first)
//   FixedUpdate every fixed step (0.02 s)       Update / LateUpdate   every frame
//   OnDisable   each time it stops being enabled and active
//   OnDestroy   once, when destroyed (deferred to the end of the frame)
//   OnCollision*/OnTrigger*/OnJointBreak        physics events, after the physics step
//
// Declare a concrete component with OUTSKIRTS_COMPONENT(TypeName) in its class body and
// OUTSKIRTS_REGISTER_COMPONENT(TypeName) in its .cpp, and list its fields in Fields().
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Object;
class Transform;
class Collision;
class Collider;
class Component;
void Destroy(Component* c, float delay);

// kTypeName is an inline array, one object in the whole program, so TypeName() of every
// instance of a type returns the same pointer and types can be told apart by it.
#define OUTSKIRTS_COMPONENT(T)              \
public:                                     \
    static constexpr char kTypeName[] = #T; \
    const char* TypeName() const override { return kTypeName; }

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    /// The registered type name ("Rigidbody"); scene files use it.
    virtual const char* TypeName() const = 0;
    /// The component's field list (see Fields.h).
    virtual void Fields(FieldVisitor& f) {}

    // ---- lifecycle hooks ----------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that the kind has no such step, so the frame skips it from then
    // on (most components of a scene, renderers and colliders, have none).
    virtual void FixedUpdate() { idle_ |= kNoFixedUpdate; }
    virtual void Update() { idle_ |= kNoUpdate; }
    virtual void LateUpdate() { idle_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& c) {}
    virtual void OnCollisionStay(const Collision& c) {}
    virtual void OnCollisionExit(const Collision& c) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    /// A joint on this object broke under `breakForce` (the force that broke it).
    virtual void OnJointBreak(float breakForce) {}

    // ---- state --------------------------------------------------------------------------
    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    /// Enables or disables the component; OnEnable/OnDisable follow when its object is active.
    void setEnabled(bool on);
    /// Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return running_; }
    /// True once Destroy() was called on it or its object.
    bool destroyPending() const { return destroyPending_; }

    template <class T>
    T* GetComponent() const;

    // ---- routines -----------------------------------------------------------------------
    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine r);
    /// Stops one routine of this component (no effect once it has finished).
    void StopRoutine(RoutineHandle h);
    /// Stops every routine of this component.
    void StopAllRoutines();

private:
    friend class Object;
    friend class Scene;
    friend void Destroy(Component*, float);
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // OnEnable delivered, OnDisable not yet
    bool destroyPending_ = false;
    bool destroyed_ = false;
    static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    uint8_t idle_ = 0;
};
