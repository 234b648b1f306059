// What the main menu's Continue pays before it starts the game, on a world of 800 item roots:
// "Intact" is the check of the saved world that every Continue runs; "DamagedWithBackup" is the
// same check on a damaged save plus the look at the backup (swapped in front, checked, swapped
// back) that decides whether "Load the backup" is offered.
// Run: build/bench/engine_bench --benchmark_filter=SavedWorldCheck
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/save/SavePackage.h"
#include "game/SavedWorld.h"

namespace fs = std::filesystem;

namespace {
constexpr int kItems = 800;

void WriteWorld(int money) {
    SavePackage::BeginSave();
    for (int i = 0; i < kItems; ++i) {
        const std::string root = "Item" + std::to_string(i);
        SavePackage::Save("itemName", std::string("Canister"), root);
        SavePackage::Save("posX", i * 0.5f, root);
        SavePackage::Save("canisterLevel", money * 0.01f + i, root);
    }
    SavePackage::Save("count", kItems, "Items");
    SavePackage::Save("count", 0, "JunkyardCars");
    SavePackage::Save("money", money, "Player");
    SavePackage::Save(kSaveFormatKey, kSaveFormatVersion, kSaveFormatRoot);
    SavePackage::CommitSave();
}

struct TwoSaves {
    std::string dir = (fs::temp_directory_path() / "outskirts-saved-world-bench").string();
    TwoSaves() {
        fs::remove_all(dir);
        Paths::SetPersistentDataPath(dir);
        SavePackage::Reset();
        SavePackage::Configure({"bench password"});
        Preferences::SetInt("GameStarted", 1);
        WriteWorld(1);
        WriteWorld(2);
    }
    ~TwoSaves() { fs::remove_all(dir); }
    /// Flips one byte of the current save's "Player" root.
    void DamagePlayer() const {
        const std::string pointer = *AtomicFile::Read(SavePackage::folder() + "/current");
        const auto start = pointer.find("gen-"), end = pointer.find('\n');
        const std::string file = SavePackage::folder() + "/" + pointer.substr(start, end - start) + "/Player.json";
        std::string b = *AtomicFile::Read(file);
        b[b.size() / 2] ^= 1;
        AtomicFile::Write(file, b);
    }
};

void BM_SavedWorldCheckIntact800Items(benchmark::State& state) {
    TwoSaves saves;
    for (auto _ : state) benchmark::DoNotOptimize(CheckSavedWorld().state);
}
BENCHMARK(BM_SavedWorldCheckIntact800Items)->Unit(benchmark::kMillisecond);

void BM_SavedWorldCheckDamagedWithBackup800Items(benchmark::State& state) {
    TwoSaves saves;
    saves.DamagePlayer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckSavedWorld().state);
        SavePackage::RestoreBackup();
        benchmark::DoNotOptimize(CheckSavedWorld().state);
        SavePackage::RestoreBackup();
    }
}
BENCHMARK(BM_SavedWorldCheckDamagedWithBackup800Items)->Unit(benchmark::kMillisecond);
}  // namespace
