// Headless frames of a scene with 1,000 rigid bodies (half boxes, half balls, dropped in a heap
// onto the ground) and 2,000 behaviour components: each body has one that works in FixedUpdate
// (reads its body and, in the "Busy" case, kicks it up now and then so that the heap never
// sleeps) and one that works in Update (reads its transform). "Town" is the other shape of the
// game's map: 10,000 static colliders (walls, posts, kerbs) and 100 bodies moving among them.
// One iteration is 600 frames of 1/60 s (500 physics steps). Counters are milliseconds per frame:
//   frame       the whole App::Frame
//   physics     PhysicsSystem::Step, split into sync (changes and forces in), bullet (the
//               simulation itself) and events (poses back, contact and trigger calls)
//   components  every FixedUpdate and Update of the 2,000 components
// Run: build/bench/engine/engine_bench --benchmark_filter=Physics
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/App.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Component time is taken between two clocks that run first and last in each phase (the scene
// calls components in creation order), so the components in between pay nothing for it.
struct PhaseClock {
    static inline Clock::time_point fixedStart, updateStart;
    static inline double fixedSeconds = 0, updateSeconds = 0;
};

class ClockStart : public Component {
    OUTSKIRTS_COMPONENT(ClockStart)
public:
    void FixedUpdate() override { PhaseClock::fixedStart = Clock::now(); }
    void Update() override { PhaseClock::updateStart = Clock::now(); }
};

class ClockStop : public Component {
    OUTSKIRTS_COMPONENT(ClockStop)
public:
    void FixedUpdate() override { PhaseClock::fixedSeconds += Seconds(PhaseClock::fixedStart, Clock::now()); }
    void Update() override { PhaseClock::updateSeconds += Seconds(PhaseClock::updateStart, Clock::now()); }
};

/// Gameplay-like fixed-step work on a body: read its motion, now and then give it a kick.
class BenchMover : public Component {
    OUTSKIRTS_COMPONENT(BenchMover)
public:
    int period = 0;  // steps between kicks; 0: never
    int phase = 0;
    float fastest = 0;
    void Fields(FieldVisitor& f) override { f("period", period)("phase", phase); }
    void Awake() override { body_ = GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        fastest = std::max(fastest, glm::length(body_->velocity));
        if (period > 0 && ++phase % period == 0) body_->AddForce(Vector3(0, 4, 0), ForceMode::VelocityChange);
    }

private:
    Rigidbody* body_ = nullptr;
};

/// Gameplay-like per-frame work: read the pose.
class BenchReader : public Component {
    OUTSKIRTS_COMPONENT(BenchReader)
public:
    float highest = 0;
    void Update() override { highest = std::max(highest, transform().position().y); }
};

OUTSKIRTS_REGISTER_COMPONENT(ClockStart);
OUTSKIRTS_REGISTER_COMPONENT(ClockStop);
OUTSKIRTS_REGISTER_COMPONENT(BenchMover);
OUTSKIRTS_REGISTER_COMPONENT(BenchReader);

std::string Body(int i, int kickPeriod, float x, float y, float z) {
    const std::string shape = i % 2 ? R"({"type": "SphereCollider", "radius": 0.5})" : R"({"type": "BoxCollider"})";
    return R"(, {"name": "Body", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(z) + R"(], "components": [{"type": "Rigidbody"}, )" + shape +
           R"(, {"type": "BenchMover", "period": )" + std::to_string(kickPeriod) + R"(, "phase": )" +
           std::to_string(i % 97) + R"(}, {"type": "BenchReader"}]})";
}

const char* const kStart = R"({"name": "First", "components": [{"type": "ClockStart"}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]})";
const char* const kStop = R"(, {"name": "Last", "components": [{"type": "ClockStop"}]})";

std::string Heap(int kickPeriod) {
    std::string objects = kStart;
    for (int i = 0; i < 1000; ++i) {
        const int x = i % 10, z = (i / 10) % 10, y = i / 100;
        objects += Body(i, kickPeriod, x * 1.2f - 6, 1 + y * 1.2f, z * 1.2f - 6);
    }
    return R"({"objects": [)" + objects + kStop + "]}";
}

std::string Town() {
    std::string objects = kStart;
    for (int i = 0; i < 10000; ++i) {
        const int x = i % 100, z = i / 100;
        objects += R"(, {"name": "Post", "position": [)" + std::to_string(x * 3 - 150) + ", 0.5, " +
                   std::to_string(z * 3 - 150) +
                   R"(], "components": [{"type": "BoxCollider", "size": [0.3, 1, 0.3]}]})";
    }
    for (int i = 0; i < 100; ++i) objects += Body(i, 97, (i % 10) * 3 - 13.5f, 2, (i / 10) * 3 - 13.5f);
    return R"({"objects": [)" + objects + kStop + "]}";
}

void RunScene(benchmark::State& state, const std::string& json) {
    AppOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-physics-bench";
    App app(o);
    SceneManager::SetLoader([&](const std::string& n) { return SceneLoader::LoadText(n, json, "PhysicsBench.json"); });
    constexpr int kFrames = 600;
    double frameSeconds = 0, physics = 0, sync = 0, bullet = 0, events = 0, components = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.LoadScene("PhysicsBench");
        auto& world = SceneManager::ActiveScene()->Service<PhysicsWorld>();
        PhaseClock::fixedSeconds = PhaseClock::updateSeconds = 0;
        state.ResumeTiming();
        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) app.Frame(1.0f / 60);
        frameSeconds += Seconds(start, Clock::now());
        const PhysicsWorld::StepTimes& t = world.times();
        sync += t.sync;
        bullet += t.simulate;
        events += t.events;
        physics += t.sync + t.simulate + t.events;
        components += PhaseClock::fixedSeconds + PhaseClock::updateSeconds;
        frames += kFrames;
    }
    const auto perFrame = [&](double seconds) { return seconds * 1000 / static_cast<double>(frames); };
    state.counters["frame_ms"] = perFrame(frameSeconds);
    state.counters["physics_ms"] = perFrame(physics);
    state.counters["sync_ms"] = perFrame(sync);
    state.counters["bullet_ms"] = perFrame(bullet);
    state.counters["events_ms"] = perFrame(events);
    state.counters["components_ms"] = perFrame(components);
    state.counters["scene_components"] = static_cast<double>(SceneManager::ActiveScene()->componentCount());
    int awake = 0;
    for (Rigidbody* rb : SceneManager::ActiveScene()->FindObjectsOfType<Rigidbody>()) awake += !rb->IsSleeping();
    state.counters["awake_at_end"] = awake;
}

// The heap falls and settles (the balls roll away).
void PhysicsHeapSettling(benchmark::State& state) { RunScene(state, Heap(0)); }
// Every body is kicked up every 97 steps (about twice a second): the heap never sleeps.
void PhysicsHeapBusy(benchmark::State& state) { RunScene(state, Heap(97)); }
void PhysicsTown(benchmark::State& state) { RunScene(state, Town()); }

}  // namespace

BENCHMARK(PhysicsHeapSettling)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PhysicsHeapBusy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PhysicsTown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
