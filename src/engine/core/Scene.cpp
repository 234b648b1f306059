/*
 * Takes components through Awake, OnEnable, Start, the step calls, OnDisable and OnDestroy, with a
 * guard that logs standard exceptions. Register activates a component at once if its object is
 * active, or leaves it to EndBatch while a batch is open. Enabling queues Start, and RunStep
 * passes over components that have not had it, so StartPending has to run before they can be
 * stepped. Destruction is marked first; FlushDestroyed later runs the callbacks, drops the raw
 * pointers and frees the memory, in that order.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
Scene* gActive = nullptr;

// A throwing component must not take the frame down: log it and carry on with the next one.
template <class F>
void Guarded(Component& c, const char* phase, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{}.{} on \"{}\": {}", c.TypeName(), phase, c.gameObject().name, e.what());
    }
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    tearingDown_ = true;
    Scene* previous = gActive;
    // Callbacks run during teardown then find this scene through Scene::Active.
    gActive = this;
    // Coroutine frames go first, while the components their locals may refer to still exist.
    routines_.Clear();
    for (auto& o : objects_) {
        for (auto& c : o->components()) {
            if (c.get() == &o->transform()) continue;
            if (c->running_) {
                c->running_ = false;
                Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    // A pass of its own, so that OnDestroy calls begin only after the disabling pass over the
    // whole scene.
    for (auto& o : objects_)
        for (auto& c : o->components())
            if (c->awoken_ && c.get() != &o->transform()) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    components_.clear();
    MarkStepsStale();
    // Children are owned by the scene like roots; break the links before freeing.
    for (auto& o : objects_) {
        o->transform().parent_ = nullptr;
        o->transform().children_.clear();
    }
    objects_.clear();
    // Services go in reverse of serviceOrder_, so a later one is erased before those it may depend
    // on.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    gActive = previous == this ? nullptr : previous;
}

Scene* Scene::Active() { return gActive; }
void Scene::SetActive(Scene* s) { gActive = s; }

Object& Scene::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<Object> o(new Object());
    Object& ref = *o;
    ref.name = std::move(name);
    ref.scene_ = this;
    objects_.push_back(std::move(o));
    auto t = std::make_unique<Transform>();
    ref.transform_ = t.get();
    t->object_ = &ref;
    // The Transform bypasses Register, so it gets no Awake or Start and never enters the step
    // lists; the flags record both as done.
    t->awoken_ = t->started_ = true;
    ref.components_.push_back(std::move(t));
    if (parent) {
        ref.transform_->SetParent(parent, false);
    }
    return ref;
}

std::vector<Object*> Scene::RootObjects() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->destroyPending()) out.push_back(o.get());
    return out;
}

Object* Scene::Find(std::string_view name) const {
    // For "Rig/Arm/Hand", active roots named "Rig" are tried in turn and each is asked for
    // "Arm/Hand". A root without an active match does not end the search.
    const size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view head = name.substr(0, slash);
        for (auto& o : objects_) {
            if (o->transform().parent() || o->name != head || !o->activeInHierarchy()) continue;
            if (Transform* t = o->transform().Find(name.substr(slash + 1)))
                if (t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (o->name == name && o->activeInHierarchy() && !o->destroyPending()) return o.get();
    return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy() && !o->destroyPending()) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy() && !o->destroyPending()) out.push_back(o.get());
    return out;
}

// ---- lifecycle ----------------------------------------------------------------------------

void Scene::Register(Component& c) {
    components_.push_back(&c);
    MarkStepsStale();
    if (batchDepth_ > 0)
        batch_.push_back(&c);
    else if (c.object_->activeInHierarchy())
        Activate(c);
}

void Scene::BeginBatch() { batchDepth_++; }

void Scene::EndBatch() {
    // Batches nest: going from depth 2 to 1 returns here, and only 1 to 0 runs the collected
    // components.
    if (--batchDepth_ > 0) return;
    std::vector<Component*> batch;
    // Swapped out because an Awake may open a batch of its own, which would otherwise append to
    // the list being walked.
    batch.swap(batch_);
    // Awake every component first, then enable them: a component's OnEnable may look at others.
    for (Component* c : batch)
        if (!c->destroyed_ && c->object_->activeInHierarchy() && !c->awoken_) {
            c->awoken_ = true;
            Guarded(*c, "Awake", [&] { c->Awake(); });
        }
    for (Component* c : batch)
        if (!c->destroyed_ && c->awoken_) Enable(*c);
}

void Scene::Activate(Component& c) {
    if (batchDepth_ > 0 || c.destroyed_) return;
    if (!c.awoken_) {
        // Set before the call, so neither a nested Activate nor an Awake that throws leads to a
        // second Awake.
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    Enable(c);
}

void Scene::Enable(Component& c) {
    // Callers need not check first: a component already running, or one disabled during its own
    // Awake, stops here.
    if (c.running_ || !c.enabled_ || !c.awoken_ || c.destroyed_ || !c.object_->activeInHierarchy()) return;
    c.running_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    // Toggling before Start can queue the same component twice; StartPending skips the repeat
    // because started_ is set by then.
    if (!c.started_) pendingStart_.push_back(&c);
}

void Scene::Deactivate(Component& c) {
    // OnDisable is thus paired with an earlier OnEnable; a component that was never enabled gets
    // neither.
    if (!c.running_) return;
    c.running_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

// ---- frame phases -------------------------------------------------------------------------

void Scene::StartPending() {
    // Start may add components; they start in a later pass, after their own Awake.
    while (!pendingStart_.empty()) {
        std::vector<Component*> list;
        list.swap(pendingStart_);
        for (Component* c : list) {
            // One that is disabled before its turn just drops out. started_ stays false, so the
            // next Enable queues it again.
            if (c->started_ || c->destroyed_ || !c->running_) continue;
            c->started_ = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
}

void Scene::MarkStepsStale() {
    for (StepList& s : steps_) s.stale = true;
}

template <class Call>
void Scene::RunStep(StepList& step, uint8_t idleBit, const char* name, Call call) {
    if (step.stale) {
        step.list.clear();
        for (Component* c : components_)
            if (!(c->idle_ & idleBit)) step.list.push_back(c);
        // Cleared before the calls, so a component registered during the step can mark the list
        // stale again for the next one.
        step.stale = false;
    }
    // Components made during the step join at the next one (the list is rebuilt then).
    const size_t n = step.list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = step.list[i];
        // The list is not rebuilt when components are disabled or marked for destruction, even by
        // an earlier call in this step, so each is checked at its turn.
        if (!c->running_ || !c->started_ || c->destroyPending_ || (c->idle_ & idleBit)) continue;
        Guarded(*c, name, [&] { call(*c); });
        // A component may turn idle inside its own call; the rebuild then leaves it out of the
        // next pass.
        if (c->idle_ & idleBit) step.stale = true;
    }
}

void Scene::FixedUpdate() {
    RunStep(steps_[0], Component::kNoFixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void Scene::Update() {
    RunStep(steps_[1], Component::kNoUpdate, "Update", [](Component& c) { c.Update(); });
}

void Scene::LateUpdate() {
    RunStep(steps_[2], Component::kNoLateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

// ---- destruction --------------------------------------------------------------------------

void Scene::MarkDestroy(Object& root) {
    // An explicit stack instead of recursion, so a deep hierarchy cannot exhaust the call stack.
    std::vector<Object*> todo{&root};
    while (!todo.empty()) {
        Object& o = *todo.back();
        todo.pop_back();
        if (o.destroyPending_) continue;
        o.destroyPending_ = true;
        // Marking the components as well makes RunStep pass over them until the flush.
        for (auto& c : o.components_) c->destroyPending_ = true;
        for (Transform* child : o.transform().children()) todo.push_back(&child->gameObject());
    }
    destroyQueued_ = true;
}

void Scene::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    // OnDisable precedes OnDestroy, and the handles are invalidated last, so a Ref to this
    // component still resolves inside both callbacks.
    Deactivate(c);
    c.StopAllRoutines();
    if (c.awoken_ && &c != &c.gameObject().transform()) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.destroyed_ = true;
    c.Invalidate();
}

// OnDestroy may add components to the object being destroyed (or to others): every loop over
// components here walks a snapshot, never the list that may grow under it.
std::vector<Component*> Scene::Snapshot(const Object& o) {
    std::vector<Component*> list;
    list.reserve(o.components_.size());
    for (auto& c : o.components_) list.push_back(c.get());
    return list;
}

bool Scene::HasComponentToDestroy(const Object& o) {
    return std::any_of(o.components_.begin(), o.components_.end(), [&o](const std::unique_ptr<Component>& c) {
        return !c->destroyed_ && (o.destroyPending_ || c->destroyPending_);
    });
}

void Scene::FlushDestroyed() {
    const double now = Time::time();
    for (auto& d : delayed_) {
        // A 2 second delay asked for at 10.0 falls due at 12.0. If the target has gone by then,
        // its Ref reads null and the entry is simply dropped.
        if (d.at > now) continue;
        if (Object* o = d.obj.get()) MarkDestroy(*o);
        if (Component* c = d.comp.get()) {
            c->destroyPending_ = true;
            destroyQueued_ = true;
        }
        // Marks the entry as spent for the erase below; a waiting entry holds a clock time plus a
        // positive delay.
        d.at = -1;
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.at < 0; });
    if (!destroyQueued_) return;
    destroyQueued_ = false;

    // OnDestroy may destroy more, or add components (to a dying object too): loop until a pass
    // destroys nothing.
    for (bool more = true; more;) {
        more = false;
        // Walked by index because callbacks may create objects and reallocate the list; `o` stays
        // valid, as the list holds pointers.
        for (size_t i = 0; i < objects_.size(); ++i) {
            Object& o = *objects_[i];
            if (!HasComponentToDestroy(o)) continue;
            for (Component* c : Snapshot(o))
                if (!c->destroyed_ && (o.destroyPending_ || c->destroyPending_)) {
                    // A component added to a dying object after MarkDestroy has no mark of its own
                    // yet.
                    c->destroyPending_ = true;
                    DestroyNow(*c);
                    more = true;
                }
            // Comes after the components, so a Ref to the object still resolves in their
            // OnDestroy. Repeating it in a later pass changes nothing.
            if (o.destroyPending_) o.Invalidate();
        }
    }
    // Requests made by the callbacks set this again, but the passes above have already handled
    // them.
    destroyQueued_ = false;

    // The raw pointers here and in pendingStart_ must go before the owning lists below free the
    // components.
    if (std::erase_if(components_, [](Component* c) { return c->destroyed_; }) > 0) MarkStepsStale();
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    for (auto& o : objects_) {
        if (o->destroyPending_) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    // Tree links are undone while all the transforms still exist; freeing the objects comes last.
    for (auto& o : objects_)
        if (o->destroyPending_) o->transform().DetachFromParent();
    for (auto& o : objects_)
        if (o->destroyPending_) o->transform().children_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyPending_; });
}
