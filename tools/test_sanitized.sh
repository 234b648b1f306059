#!/usr/bin/env bash
# Builds the tests and the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/, runs every test there, then runs each fuzz target
# on its corpus for FUZZ_SECONDS (default 30) seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --test --fuzz
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DOUTSKIRTS_SANITIZE=ON -DOUTSKIRTS_FUZZ=ON -DOUTSKIRTS_BENCH=OFF >/dev/null
ninja -C build-asan
export SDL_VIDEODRIVER=offscreen
# The GL and audio drivers keep allocations until exit; leaks are looked for by the fuzzers,
# which run only the engine's own data paths.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
tools/fuzz/run.sh "${FUZZ_SECONDS:-30}"
