// The engine benchmarks' entry point: every bench/engine/*.cpp registers its cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
