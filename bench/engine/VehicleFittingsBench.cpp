// Headless frames of the game scene with stand-in vehicles that carry the fittings every car has:
// a key ignition (which casts its key ray when the camera is in reach), a fuel tank burning
// every fixed step, a dashboard with three needles, a handbrake lever, and the engine and skid
// sound following the drivetrain. 20 of them have their engine running with revolutions that
// rise and fall; 4 are parked. The physics package is not in it: the drivetrains' fields are set
// by a stand-in. Counters are milliseconds per frame (1/60 s, 0 to 2 fixed steps of 0.02 s):
// compare the runs with 0 and with 24 vehicles.
// Run: build/bench/engine_bench --benchmark_filter=VehicleFittings
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "vehicles/CarController.h"
#include "vehicles/Dashboard.h"
#include "vehicles/Drivetrain.h"
#include "vehicles/FuelTank.h"
#include "vehicles/Handbrake.h"
#include "vehicles/Ignition.h"
#include "vehicles/SoundController.h"

namespace {

/// Stands in for the physics package: an engine whose revolutions swing between idle and 3800.
class BenchEngine : public Component {
    OUTSKIRTS_COMPONENT(BenchEngine)
public:
    float phase = 0;
    void FixedUpdate() override {
        auto* d = GetComponent<Drivetrain>();
        d->rpm = 2300 + 1500 * std::sin(static_cast<float>(Time::time()) + phase);
        d->throttle = 0.5f + 0.5f * std::sin(static_cast<float>(Time::time()) * 1.3f + phase);
    }
};
OUTSKIRTS_REGISTER_COMPONENT(BenchEngine);

Object& Child(Object& parent, const char* name, const Vector3& at) {
    Object& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    return o;
}

AudioSource& Source(Object& o) {
    auto& s = o.AddComponent<AudioSource>();
    s.playOnAwake = false;
    return s;
}

void AddVehicle(Scene& scene, const Vector3& at, bool running) {
    Object& root = scene.CreateObject("Bench car");
    root.SetActive(false);
    root.transform().setPosition(at);
    auto& rb = root.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    root.AddComponent<BoxCollider>().size = Vector3(1.7f, 1.4f, 4);
    auto& d = root.AddComponent<Drivetrain>();
    auto& car = root.AddComponent<CarController>();
    car.effectsSounds = &Source(root);
    auto& sounds = root.AddComponent<SoundController>();
    sounds.engineSource = &Source(Child(root, "Engine", {0, 0.5f, 1.5f}));
    sounds.skidSource = &Source(Child(root, "Skid", {0, 0.2f, 0}));
    Object& filler = Child(root, "Filler", {0.9f, 0.7f, -1.5f});
    filler.AddComponent<BoxCollider>().size = Vector3(0.12f);
    auto& tank = filler.AddComponent<FuelTank>();
    tank.car = &d;
    tank.fuelLevel = 40;
    d.fuelTank = &tank;
    Object& panel = Child(root, "Dashboard", {-0.4f, 1, 0.7f});
    auto& dash = panel.AddComponent<Dashboard>();
    dash.carRigidbody = &rb;
    dash.fuelTank = &tank;
    dash.drivetrain = &d;
    dash.speedNeedle = &Child(panel, "Speed", {-0.1f, 0, 0}).transform();
    dash.rpmNeedle = &Child(panel, "Revs", {0, 0, 0}).transform();
    dash.fuelNeedle = &Child(panel, "Fuel", {0.1f, 0, 0}).transform();
    Object& lock = Child(root, "Lock", {-0.1f, 0.9f, 0.7f});
    lock.AddComponent<BoxCollider>().size = Vector3(0.07f);
    auto& ign = lock.AddComponent<Ignition>();
    ign.car = &d;
    ign.sounds = &sounds;
    ign.engineSounds = &Source(lock);
    ign.m_lock = &lock.transform();
    ign.m_key = &Child(lock, "Key", {0, 0, -0.01f});
    ign.keyLayer = 1;
    Object& lever = Child(root, "Handbrake", {0, 0.7f, 0});
    lever.AddComponent<BoxCollider>().size = Vector3(0.07f, 0.1f, 0.3f);
    lever.AddComponent<Handbrake>().car = &car;
    if (running) {
        root.AddComponent<BenchEngine>().phase = at.x;
        d.engineIsEnabled = true;
        ign.hasKey = ign.isStarted = true;
    }
    root.SetActive(true);
}

void VehicleFittings(benchmark::State& state) {
    AppOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0f / 60;
    o.dataDir = "/tmp/outskirts-vehicle-bench";
    App app(o);
    const int vehicles = static_cast<int>(state.range(0));
    constexpr int kFrames = 600;
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.LoadScene("Game");
        Scene& scene = *SceneManager::ActiveScene();
        const Vector3 eye = Camera::main()->transform().position();
        // Two vehicles within the key ray's reach of the player, the rest strung out beyond it.
        for (int i = 0; i < vehicles; ++i)
            AddVehicle(scene, eye + Vector3(2.0f + 2.5f * static_cast<float>(i), -1.5f, 1.5f), i < 20);
        app.Frame(1.0f / 60);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) app.Frame(1.0f / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += kFrames;
    }
    state.counters["frame_ms"] = seconds * 1000 / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(VehicleFittings)->Arg(0)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
