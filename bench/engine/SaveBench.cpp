// Save costs on a world of 800 roots (about the item roots of a well-played game), each root a few
// typed values. "Whole" writes every root as sleeping in a bed does; "OneRoot" changes one root of
// that world, so the other 799 are carried over from the previous generation. Counters:
//   diskBytes   what the save folder takes on disk after the save (current save and backup,
//               allocated blocks, a file linked twice counted once)
// Each iteration saves into a fresh data folder under the system's temporary folder.
// Run: build/bench/engine/engine_bench --benchmark_filter=Save
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/platform/Paths.h"
#include "engine/save/SavePackage.h"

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

long long DiskBytes(const std::string& dir) {
    std::set<std::pair<dev_t, ino_t>> seen;
    long long bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) == 0 && seen.insert({st.st_dev, st.st_ino}).second)
            bytes += static_cast<long long>(st.st_blocks) * 512;
    }
    return bytes;
}

struct BenchFolder {
    std::string dir = (fs::temp_directory_path() / "outskirts-save-bench").string();
    BenchFolder() {
        fs::remove_all(dir);
        Paths::SetPersistentDataPath(dir);
        SavePackage::Reset();
        SavePackage::Configure({"bench password"});
    }
    ~BenchFolder() { fs::remove_all(dir); }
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
}  // namespace
