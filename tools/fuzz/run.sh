#!/usr/bin/env bash
# Runs each fuzz target on its corpus for a bounded time; a finding fails the run and leaves the
# input that led to it in build-asan/fuzz-findings/<target>/.
# Usage: tools/fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]   (default 30 s, every target)
# New inputs found while running go to build-asan/fuzz-corpus/<target> (the repository's corpus
# is read only), so a CI run leaves the tree as it was.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_fuzzer bindings_fuzzer preferences_fuzzer save_document_fuzzer save_cipher_fuzzer emulator_fuzzer)
build=build-asan
failed=0 passed=0
# The preference fuzzer writes and syncs files: a memory-backed temporary folder keeps it fast.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
for t in "${targets[@]}"; do
  corpus=tools/fuzz/corpus/$t
  work=$build/fuzz-corpus/$t findings=$build/fuzz-findings/$t
  mkdir -p "$work" "$findings"
  seeds=()
  [ -d "$corpus" ] && seeds+=("$corpus")
  echo "fuzz: $t for ${seconds}s"
  if ! "$build/tools/fuzz/$t" -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$work" "${seeds[@]}" >"$build/fuzz-$t.log" 2>&1; then
    echo "fuzz: $t FAILED (see $build/fuzz-$t.log and $findings/)"
    tail -40 "$build/fuzz-$t.log"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
    grep -E "stat::number_of_executed_units|cov:" "$build/fuzz-$t.log" | tail -2 | sed "s/^/fuzz: $t: /"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
