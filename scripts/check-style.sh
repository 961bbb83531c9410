#!/usr/bin/env bash
# Fails on an include that crosses a layer boundary (scripts/check-layers.sh),
# on any clang-format difference in the tracked C++ files, and on any
# clang-tidy finding (.clang-tidy) in the product's sources.
#   bash scripts/check-style.sh BUILD_DIR    (a configured build with compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

bash scripts/check-layers.sh

mapfile -t sources < <(git ls-files '*.cpp' '*.hpp')
if ! clang-format --dry-run -Werror "${sources[@]}"; then
  echo "check-style: run clang-format -i on the files above" >&2
  exit 1
fi

mapfile -t product < <(git ls-files 'engine/*.cpp' 'presentation/*.cpp' 'finder/*.cpp' 'finder_view/*.cpp' 'cli/*.cpp' 'ui/*.cpp')
# One process per file, both cores; any finding is an error (WarningsAsErrors).
if ! printf '%s\n' "${product[@]}" | xargs -P"$(nproc)" -n1 clang-tidy -p "$build" --quiet 2>/dev/null; then
  echo "check-style: clang-tidy findings above" >&2
  exit 1
fi
echo "check-style: layers, clang-format and clang-tidy clean"
