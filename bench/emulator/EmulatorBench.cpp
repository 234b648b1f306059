// Composed console frames per second for the two benchmark cartridges; the counters give frames
// and guest instructions per second of wall time.
#include <benchmark/benchmark.h>

#include "emulator/Emulator.h"
#include "emulator/testing/BenchmarkRoms.h"

namespace {

using namespace emulator;

// Both cases go through RunComposedFrames, which builds a fresh emulator around a video sink that
// drops every picture. It loads the cartridge, runs ten warm-up frames, then makes one UpdateModel
// call per iteration. The instruction counter is sampled around the loop, so the figures leave the
// warm-up out.
class NoVideoOutput final : public IVideoOutput {
public:
    void SetSize(int, int) override {}
    void SetPixels(std::span<const std::uint32_t>) override {}
};

void RunComposedFrames(benchmark::State& state, const std::vector<std::uint8_t>& rom) {
    NoVideoOutput video;
    // Declared after video, so the emulator is destroyed before the output it refers to.
    auto emulator = std::make_unique<Emulator>(video, nullptr, nullptr);
    emulator->LoadRom(rom);
    for (int i = 0; i < 10; ++i) emulator->UpdateModel(true);  // past the set-up code
    const std::uint64_t before = emulator->Cpu()->instructionCount;
    for (auto _ : state) {
        emulator->UpdateModel(true);
        benchmark::DoNotOptimize(emulator->pixels.data());
    }
    const double instructions = static_cast<double>(emulator->Cpu()->instructionCount - before);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["guest_instructions_per_second"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
    // Divided by the iterations here, so it is a plain value and not a rate: 5,000,000
    // instructions over 100 frames show as 50,000.
    state.counters["guest_instructions_per_frame"] = instructions / static_cast<double>(state.iterations());
}

void BM_CpuBoundFrame(benchmark::State& state) { RunComposedFrames(state, testing::CpuBoundRom()); }
void BM_DisplayHeavyFrame(benchmark::State& state) { RunComposedFrames(state, testing::DisplayHeavyRom()); }

BENCHMARK(BM_CpuBoundFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisplayHeavyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
