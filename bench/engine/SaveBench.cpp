// Save costs on a world of 800 roots (about the item roots of a well-played game), each root a few
// typed values. "Whole" writes every root as sleeping in a bed does; "OneRoot" changes one root of
// that world, so the other 799 are carried over from the previous generation. Counters:
//   diskBytes   what the save folder takes on disk after the save (current save and backup,
//               allocated blocks, a file linked twice counted once)
// Each iteration saves into a fresh data folder under the system's temporary folder.
//
// "World" saves and loads the real game scene made into a reference world: 300 loose items and
// 10 cars of 30 bolted parts each (the scene's own vehicles are parked out of it), through the
// save manager. A load is what the first frame of a saved game does (the check that the save
// opens whole, then the loader), read afresh from the folder; the key is derived once per run.
// Run: build/bench/engine/engine_bench --benchmark_filter=Save
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Instantiate.h"
#include "engine/platform/App.h"
#include "engine/platform/Paths.h"
#include "engine/save/SavePackage.h"
#include "game/SaveLoadManager.h"
#include "game/SavedWorld.h"
#include "player/Item.h"
#include "vehicles/DetachablePart.h"
#include "vehicles/Vehicle.h"

namespace fs = std::filesystem;

namespace {
constexpr int kRoots = 800;

void WriteWorld(int money) {
    SavePackage::BeginSave();
    for (int i = 0; i < kRoots; ++i) {
        const std::string root = "Item" + std::to_string(i);
        SavePackage::Save("itemName", std::string("Canister"), root);
        SavePackage::Save("position", Vector3(i * 0.5f, 1.25f, -i * 0.25f), root);
        SavePackage::Save("rotation", Quaternion(1, 0, 0, 0), root);
        SavePackage::Save("fuel", money * 0.01f + i, root);
    }
    SavePackage::Save("money", money, "Player");
    SavePackage::CommitSave();
}

// The package deletes dropped saves in the background, which may still be at it.
void RemoveFolder(const std::string& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
}

long long DiskBytes(const std::string& dir) {
    std::set<std::pair<dev_t, ino_t>> seen;
    long long bytes = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // A dropped save being deleted in the background is no longer part of the folder.
        if (it->path().filename().string().starts_with(".dropped-")) {
            it.disable_recursion_pending();
            continue;
        }
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && seen.insert({st.st_dev, st.st_ino}).second)
            bytes += static_cast<long long>(st.st_blocks) * 512;
    }
    return bytes;
}

struct BenchFolder {
    std::string dir = (fs::temp_directory_path() / "outskirts-save-bench").string();
    BenchFolder() {
        RemoveFolder(dir);
        Paths::SetPersistentDataPath(dir);
        SavePackage::Reset();
        SavePackage::Configure({"bench password"});
    }
    ~BenchFolder() { RemoveFolder(dir); }
};

void BM_SaveWhole800Roots(benchmark::State& state) {
    BenchFolder folder;
    WriteWorld(1);
    int money = 2;
    for (auto _ : state) WriteWorld(money++);
    state.counters["diskBytes"] = static_cast<double>(DiskBytes(SavePackage::folder()));
}
BENCHMARK(BM_SaveWhole800Roots)->Unit(benchmark::kMillisecond);

void BM_SaveOneRootOf800(benchmark::State& state) {
    BenchFolder folder;
    WriteWorld(1);
    int money = 2;
    for (auto _ : state) SavePackage::Save("money", money++, "Player");
    state.counters["diskBytes"] = static_cast<double>(DiskBytes(SavePackage::folder()));
}
BENCHMARK(BM_SaveOneRootOf800)->Unit(benchmark::kMillisecond);

constexpr int kWorldItems = 300, kWorldCars = 10, kPartsPerCar = 30;

// The game scene as the reference world, with the save manager that saves and loads it.
struct ReferenceWorld {
    std::string dir = (fs::temp_directory_path() / "outskirts-world-save-bench").string();
    std::unique_ptr<App> app;
    SaveLoadManager* manager = nullptr;

    ReferenceWorld() {
        RemoveFolder(dir);
        AppOptions o;
        o.headless = true;
        o.fixedFrameTime = 1.0f / 60;
        o.dataDir = dir;
        app = std::make_unique<App>(o);
        app->LoadScene("Game");
        app->Frame(1.0f / 60);
        Scene& scene = *SceneManager::ActiveScene();
        manager = scene.Find("GameManager")->GetComponent<SaveLoadManager>();
        for (Item* it : scene.FindObjectsOfType<Item>()) Destroy(&it->gameObject());
        const Object& sedan = *scene.Find("World map/Sedan");
        for (Vehicle* v : scene.FindObjectsOfType<Vehicle>()) v->gameObject().SetActive(false);
        for (int c = 0; c < kWorldCars; ++c) AddCar(sedan, c);
        const char* kinds[] = {"Bread", "Red canister", "Flashlight", "Red spray paint", "Spark Plug", "Beer"};
        for (int i = 0; i < kWorldItems; ++i)
            manager->InstantiateItem(kinds[i % 6], Vector3(40 + (i % 20) * 0.8f, 14, 150 + (i / 20) * 0.8f),
                                     Quaternion(1, 0, 0, 0));
        app->Frame(1.0f / 60);
    }
    ~ReferenceWorld() {
        app.reset();
        RemoveFolder(dir);
    }
    // A copy of the sedan with a name of its own, its 23 parts made 30 with copies of a bolted mount.
    void AddCar(const Object& sedan, int c) {
        Object& car = Instantiate(sedan, Vector3(100 + 6 * c, 14, 120), Quaternion(1, 0, 0, 0));
        car.SetActive(true);
        auto* v = car.GetComponent<Vehicle>();
        v->vehicleName = "Car " + std::to_string(c);
        const Object& mount = v->parts.front()->gameObject();
        for (int k = static_cast<int>(v->parts.size()); k < kPartsPerCar; ++k) {
            Object& extra = Instantiate(mount, &car.transform());
            extra.name = "Extra " + std::to_string(k) + " mount";
            v->parts.emplace_back(extra.GetComponent<DetachablePart>());
        }
    }
    int roots() const { return static_cast<int>(SavePackage::Roots().size()); }
};

void BM_SaveWorld300Items10Cars(benchmark::State& state) {
    ReferenceWorld world;
    world.manager->Save();
    for (auto _ : state) world.manager->Save();
    state.counters["roots"] = world.roots();
    state.counters["diskBytes"] = static_cast<double>(DiskBytes(SavePackage::folder()));
}
BENCHMARK(BM_SaveWorld300Items10Cars)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_LoadWorld300Items10Cars(benchmark::State& state) {
    ReferenceWorld world;
    world.manager->Save();
    Scene& scene = *SceneManager::ActiveScene();
    for (auto _ : state) {
        SavePackage::Reopen();  // read from the folder as a new start would, the key kept
        if (CheckSavedWorld().state != SavedWorldState::Intact || !world.manager->Load())
            state.SkipWithError("the reference world does not load");
        state.PauseTiming();
        for (Item* it : scene.FindObjectsOfType<Item>()) Destroy(&it->gameObject());
        world.app->Frame(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["roots"] = world.roots();
}
BENCHMARK(BM_LoadWorld300Items10Cars)->Unit(benchmark::kMillisecond)->MinTime(3);
}  // namespace
