#!/usr/bin/env bash
# Fails when a C++ file of the repository is not in the style of its .clang-format, and names
# each such file (run `clang-format -i FILE` to fix it).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is missing (tools/setup.sh --test)" >&2; exit 2; }
# One clang-format run over all files (a run per file costs many seconds); its warnings name the files.
mapfile -t bad < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' |
  xargs -0 clang-format --dry-run --Werror 2>&1 | grep -oE '^[^:]+\.(cpp|h|hpp|cc):[0-9]+:[0-9]+: error' |
  cut -d: -f1 | sort -u || true)
if [ ${#bad[@]} -gt 0 ]; then
  echo "check_format: ${#bad[@]} file(s) differ from .clang-format:"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "check_format: every C++ file follows .clang-format"
