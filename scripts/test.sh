#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal
# build and its Debian package, then the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
bash scripts/check-deb.sh build

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOHMWEAVE_SANITIZE=ON -DOHMWEAVE_BUILD_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
