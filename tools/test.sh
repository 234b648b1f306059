#!/usr/bin/env bash
# Installs what is missing (with the test media tools), builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --test
tools/build.sh
export SDL_VIDEODRIVER=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
