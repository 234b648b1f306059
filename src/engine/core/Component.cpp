/*
 * Forwards enabling and routine calls to the scene of the component's object, which does the work.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool on) {
    // Repeating the current value must not reach the scene a second time.
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || destroyed_) return;  // loaders set the flag before adding the component
    Scene& s = object_->scene();
    if (on)
        s.Enable(*this);
    else
        s.Deactivate(*this);
}

RoutineHandle Component::StartRoutine(Routine r) {
    // Once destruction is pending, no new routine reaches the scene; the caller gets an empty
    // handle.
    if (destroyed_ || destroyPending_) return {};
    return object_->scene().routines().Start(this, std::move(r));
}

void Component::StopRoutine(RoutineHandle h) { object_->scene().routines().Stop(h); }

void Component::StopAllRoutines() { object_->scene().routines().StopAllOf(this); }
