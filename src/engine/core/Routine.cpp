/*
 * Runs each started routine as a chain of coroutines sharing one state, where `root` is the
 * outermost frame and `leaf` the one to resume. Awaiting or finishing a nested routine moves
 * `leaf` and transfers control directly, while a Wait records its condition in the state and gives
 * control back to Step. Resume picks the due states, Step runs them, and Reap frees the ended ones
 * once no routine is on the call stack.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

// ---- Routine ------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& p = h_.promise();
    // The nested routine shares its parent's state, so a Wait deep inside it parks the whole chain
    // as one entry.
    p.state = parent.promise().state;
    p.continuation = parent;
    if (p.state) p.state->leaf = h_;
    return h_;
}

void Routine::await_resume() {
    // The nested frame stays suspended at its end, so its error can still be read here and thrown
    // on into the awaiting routine.
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    // Without a continuation this is the root. The no-op handle returns control to Step, and the
    // frame stays for Reap to destroy.
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

void Wait::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->kind = kind;
    s->condition = condition;
    // An absolute time: 0.5 seconds asked for at 10.0 gives 10.5, and the first Frame pass at or
    // after that resumes the routine.
    if (kind == WaitKind::Seconds) s->wakeAt = Time::time() + seconds;
    if (kind == WaitKind::RealSeconds) s->wakeAt = Time::unscaledTime() + seconds;
}

// ---- RoutineScheduler ---------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->owner = owner;
    state->root = h;
    state->leaf = h;
    h.promise().state = state.get();
    RoutineState* s = state.get();
    states_.push_back(std::move(state));
    Step(*s);
    // The id is copied before Reap, which frees the state if the routine ended in its first run.
    const RoutineHandle handle{s->id};
    Reap();
    return handle;
}

void RoutineScheduler::Step(RoutineState& s) {
    // A routine may start another, so Step nests; putting the outer one back keeps running_ set
    // until the outermost Step returns.
    RoutineState* outer = running_;
    running_ = &s;
    s.leaf.resume();
    running_ = outer;
    if (s.finished && s.root.promise().error) {
        try {
            std::rethrow_exception(s.root.promise().error);
        } catch (const std::exception& e) {
            Log::Error("Routine of {} ended with an error: {}", s.owner ? s.owner->TypeName() : "a destroyed component",
                       e.what());
        } catch (...) {
            Log::Error("Routine ended with an unknown error");
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle h) {
    // Only a flag is set, so a routine can stop itself: Reap holds off while it runs, and the
    // caller of Step reaps afterwards.
    for (auto& s : states_)
        if (s->id == h.id) s->stopRequested = true;
    Reap();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // A destroyed owner reads as null, so its routines are stopped here as well.
    for (auto& s : states_)
        if (s->owner.get() == owner || !s->owner) s->stopRequested = true;
    Reap();
}

void RoutineScheduler::Resume(WaitKind kind) {
    // Snapshot the due routines first: a resumed routine that waits again, or starts another,
    // must not run twice in one pass.
    std::vector<uint64_t> due;
    const double now = Time::time(), realNow = Time::unscaledTime();
    for (auto& s : states_) {
        if (s->finished || s->stopRequested) continue;
        bool ready = false;
        switch (s->kind) {
            case WaitKind::Frame:
                ready = kind == WaitKind::Frame;
                break;
            case WaitKind::FixedStep:
                ready = kind == WaitKind::FixedStep;
                break;
            case WaitKind::EndOfFrame:
                ready = kind == WaitKind::EndOfFrame;
                break;
            case WaitKind::Seconds:
                ready = kind == WaitKind::Frame && now >= s->wakeAt;
                break;
            case WaitKind::RealSeconds:
                ready = kind == WaitKind::Frame && realNow >= s->wakeAt;
                break;
            case WaitKind::Until:
                ready = kind == WaitKind::Frame && (!s->condition || s->condition());
                break;
        }
        if (ready) due.push_back(s->id);
    }
    for (uint64_t id : due) {
        // Looked up again by id because a Step may start routines and reallocate states_. The
        // state itself is heap-allocated, so the reference stays valid.
        for (size_t i = 0; i < states_.size(); ++i) {
            RoutineState& s = *states_[i];
            if (s.id != id) continue;
            // Checked again, since an earlier routine in this pass may have stopped this one or
            // destroyed its owner.
            if (!s.finished && !s.stopRequested && s.owner) Step(s);
            break;
        }
    }
    Reap();
}

void RoutineScheduler::Reap() {
    if (running_) return;  // never destroy a frame that is on the call stack
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) {
        const bool dead = s->finished || s->stopRequested || !s->owner;
        if (dead) s->root.destroy();
        return dead;
    });
}

size_t RoutineScheduler::Count() const {
    return std::count_if(states_.begin(), states_.end(),
                         [](auto& s) { return !s->finished && !s->stopRequested && s->owner; });
}

void RoutineScheduler::Clear() {
    for (auto& s : states_) s->root.destroy();
    states_.clear();
}
