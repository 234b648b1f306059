#pragma once
// The scene's list of running routines and the points of the frame where they resume.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Component;

struct RoutineState {
    uint64_t id = 0;
    Ref<Component> owner;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine, the one that is suspended
    WaitKind kind = WaitKind::Frame;
    double wakeAt = 0;
    std::function<bool()> condition;
    bool finished = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `r` up to its first wait and keeps it if it has not finished.
    RoutineHandle Start(Component* owner, Routine r);
    void Stop(RoutineHandle h);
    void StopAllOf(const Component* owner);
    /// Resumes the routines waiting for `kind` that are due (Frame also serves Seconds and Until).
    void Resume(WaitKind kind);
    /// Number of routines still running (tests, inspector).
    size_t Count() const;
    /// Destroys every routine without resuming it.
    void Clear();

private:
    void Step(RoutineState& s);
    void Reap();
    std::vector<std::unique_ptr<RoutineState>> states_;
    uint64_t nextId_ = 1;
    RoutineState* running_ = nullptr;
};
