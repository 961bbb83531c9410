#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal
# build and its Debian package, then the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the integer Extended against the x87 on generated
# runs of the command-line program, and everything below the window cross-built
# for ARM64 under qemu-user; clang-format and clang-tidy gate the sources, and
# each fuzzer runs for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
bash scripts/check-style.sh build
bash scripts/check-deb.sh build

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOHMWEAVE_SANITIZE=ON -DOHMWEAVE_BUILD_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The classic calculation with the integer Extended must answer exactly as
# with the x87: 10,000 generated batch lines through both programs.
runs=build/generated-runs.jsonl
build/tests/tools/ohmweave-generate-runs 10000 15 >"$runs"
build/cli/ohmweave-cli --batch <"$runs" >build/runs-x87.txt
if [ "$(uname -m)" = x86_64 ]; then
  cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOHMWEAVE_SOFT_EXTENDED=ON \
    -DOHMWEAVE_BUILD_UI=OFF -DOHMWEAVE_BUILD_BENCH=OFF
  cmake --build build-soft -j"$jobs" --target ohmweave-cli
  build-soft/cli/ohmweave-cli --batch <"$runs" >build-soft/runs-soft.txt
  cmp build/runs-x87.txt build-soft/runs-soft.txt
  echo "integer Extended: $(wc -l <"$runs") batch runs byte-identical to the x87 build"
fi

# ARM64: engine, presentation, command-line program (and their tests) built
# with the cross compiler; the tests and a share of the same runs under qemu.
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release \
  -DOHMWEAVE_BUILD_UI=OFF -DOHMWEAVE_BUILD_BENCH=OFF -DOHMWEAVE_GTEST_SOURCE_DIR=/usr/src/googletest
cmake --build build-arm64 -j"$jobs"
ctest --test-dir build-arm64 --output-on-failure -j"$jobs"
head -n 500 "$runs" | qemu-aarch64 -L /usr/aarch64-linux-gnu build-arm64/cli/ohmweave-cli --batch >build-arm64/runs-arm64.txt
cmp <(head -n 500 build/runs-x87.txt) build-arm64/runs-arm64.txt
echo "ARM64: 500 batch runs byte-identical to the x87 build"

# The fuzzers, each for a short while on its kept corpus.
bash scripts/fuzz.sh "${OHMWEAVE_FUZZ_SECONDS:-20}"
