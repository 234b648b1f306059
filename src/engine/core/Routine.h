#pragma once
// Routines: resumable timed sequences on C++20 coroutines, owned by a component.
//
//   Routine MyComponent::Crank() {
//       co_await Wait::Seconds(0.5f);        // scaled seconds
//       co_await Wait::Frame();              // the next frame, after Update
//       co_await Wait::FixedStep();          // the next fixed step
//       co_await Wait::EndOfFrame();         // after rendering
//       co_await Wait::Until([&] { return ready; });
//       co_await OtherRoutine();             // runs a nested routine to its end
//   }
//   StartRoutine(Crank());
//
// A routine runs at once up to its first wait. It stops when it returns, when it is stopped
// (StopRoutine / StopAllRoutines), when its component is destroyed or its object deactivated.
// An exception that escapes a routine ends it and is logged as an error.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Awaiting a routine runs it inside the awaiting one until it returns.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

/// Identifies a started routine; stays harmless after the routine ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for.
enum class WaitKind { Frame, FixedStep, Seconds, RealSeconds, EndOfFrame, Until };

namespace Wait {
struct Awaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
/// Resumes in the next frame, after Update.
inline Awaiter Frame() { return {WaitKind::Frame, 0, {}}; }
/// Resumes after the next fixed step's FixedUpdate.
inline Awaiter FixedStep() { return {WaitKind::FixedStep, 0, {}}; }
/// Resumes after `s` seconds of scaled time.
inline Awaiter Seconds(double s) { return {WaitKind::Seconds, s, {}}; }
/// Resumes after `s` seconds of unscaled time.
inline Awaiter RealSeconds(double s) { return {WaitKind::RealSeconds, s, {}}; }
/// Resumes after this frame has been rendered.
inline Awaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
/// Resumes in the first frame (checked after Update) where `c` returns true.
inline Awaiter Until(std::function<bool()> c) { return {WaitKind::Until, 0, std::move(c)}; }
/// Resumes in the first frame where `c` returns false.
inline Awaiter While(std::function<bool()> c) {
    return Until([c = std::move(c)] { return !c(); });
}
}  // namespace Wait
