// The game scene, headless, with its three parked vehicles plus copies of the sedan on the main
// road: in "VehiclesDriven" 20 copies are driven (engine on, handbrake off, a bench driver holding
// the throttle and working up the gears the way a seated player's input would) and one more is
// parked; "VehiclesParked" has the same 21 copies all parked. One iteration is 600 frames of
// 1/60 s (500 physics steps). Counters are milliseconds per fixed step (0.02 s):
//   step        the fixed-step part of the frame: every FixedUpdate and the physics step
//   physics     PhysicsSystem::Step (wheels, bodies, contacts)
//   vehicles    FixedUpdate of the vehicle components (CarController, Drivetrain, AntiRollBar,
//               SkidMarks, Vehicle) on all 24 vehicles
// Run: build/bench/engine_bench --benchmark_filter=Vehicles
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/App.h"
#include "vehicles/AntiRollBar.h"
#include "vehicles/CarController.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/SkidMarks.h"
#include "vehicles/Vehicle.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

/// Holds the throttle and shifts up near the red line, as a seated driver would.
class BenchDriver : public Component {
    OUTSKIRTS_COMPONENT(BenchDriver)
public:
    void Awake() override { dt_ = GetComponent<Drivetrain>(); }
    void Update() override {
        Drivetrain* dt = dt_;
        if (!dt) return;
        dt->throttleInput = 0.8f;
        if (dt->gear < 2) dt->ShiftTo(2);
        if (dt->engineSpeed() > 0.85f * dt->maxRPM && dt->gear < 4) dt->ShiftTo(dt->gear + 1);
    }

private:
    Drivetrain* dt_ = nullptr;
};
OUTSKIRTS_REGISTER_COMPONENT(BenchDriver);

// The vehicle components' fixed steps, timed together: the bench calls them itself and switches
// them off for the scene, so nothing runs twice (the motorbike's balance may run twice once its
// Vehicle switches it back on: one component of over a hundred).
struct VehicleParts {
    std::vector<Component*> parts;
    double seconds = 0;
    void Gather(Object& v) {
        for (Component* c : std::vector<Component*>{v.GetComponent<CarController>(), v.GetComponent<Drivetrain>(),
                                                    v.GetComponent<SkidMarks>(), v.GetComponent<Vehicle>()})
            if (c) parts.push_back(c);
        for (AntiRollBar* bar : v.GetComponents<AntiRollBar>()) parts.push_back(bar);
    }
};

class VehicleClock : public Component {
    OUTSKIRTS_COMPONENT(VehicleClock)
public:
    static inline VehicleParts* parts = nullptr;
    void FixedUpdate() override {
        if (!parts) return;
        const auto start = Clock::now();
        for (Component* c : parts->parts) c->FixedUpdate();
        parts->seconds += Seconds(start, Clock::now());
    }
};
OUTSKIRTS_REGISTER_COMPONENT(VehicleClock);

void RunVehicles(benchmark::State& state, int driven) {
    AppOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-vehicle-bench";
    App app(o);
    constexpr int kFrames = 600, kCopies = 21;
    double stepSeconds = 0, physics = 0, vehicles = 0;
    float meanSpeed = 0;
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.LoadScene("Game");
        Scene& scene = *SceneManager::ActiveScene();
        Object& sedan = *scene.Find("World map/Sedan");
        VehicleParts parts;
        for (const char* name : {"World map/Sedan", "World map/Motorbike", "World map/Fuel tanker"})
            parts.Gather(*scene.Find(name));
        for (int i = 0; i < kCopies; ++i) {
            const float x = i % 2 ? 1.8f : -1.8f, z = -520.0f + 24.0f * static_cast<float>(i);
            RaycastHit ground;
            float y = 20;
            if (Physics::Raycast(Vector3(x, 200, z), Vector3(0, -1, 0), ground, 400)) y = ground.point.y + 0.05f;
            Object& copy = Instantiate(sedan, Vector3(x, y, z), math::Euler(0, 0, 0));
            parts.Gather(copy);
            if (i < driven) {
                copy.GetComponent<CarController>()->handbrakeIsOn = false;
                copy.GetComponent<Drivetrain>()->engineIsEnabled = true;
                copy.AddComponent<BenchDriver>();
            }
        }
        app.Frame(1.0f / 60);  // everything made above starts
        for (Component* c : parts.parts) c->setEnabled(false);
        VehicleClock::parts = &parts;
        scene.CreateObject("Vehicle clock").AddComponent<VehicleClock>();
        auto& world = scene.Service<PhysicsWorld>();
        world.ResetTimes();
        parts.seconds = 0;
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) app.Frame(1.0f / 60);
        const PhysicsWorld::StepTimes& t = world.times();
        physics += t.sync + t.simulate + t.events;
        vehicles += parts.seconds;
        stepSeconds += t.sync + t.simulate + t.events + parts.seconds;
        steps += t.steps;
        VehicleClock::parts = nullptr;
        float sum = 0;
        int n = 0;
        for (BenchDriver* d : scene.FindObjectsOfType<BenchDriver>()) {
            sum += glm::length(d->GetComponent<Rigidbody>()->velocity);
            ++n;
        }
        meanSpeed = n ? sum / static_cast<float>(n) * 3.6f : 0;
    }
    const auto perStep = [&](double seconds) { return seconds * 1000 / static_cast<double>(std::max(1L, steps)); };
    state.counters["step_ms"] = perStep(stepSeconds);
    state.counters["physics_ms"] = perStep(physics);
    state.counters["vehicles_ms"] = perStep(vehicles);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["driven_kmh"] = meanSpeed;  // mean speed of the driven cars at the end
}

void VehiclesDriven(benchmark::State& state) { RunVehicles(state, 20); }
void VehiclesParked(benchmark::State& state) { RunVehicles(state, 0); }

}  // namespace

BENCHMARK(VehiclesDriven)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(VehiclesParked)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
