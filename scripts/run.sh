#!/usr/bin/env bash
# Installs what building and running need, builds the two programs (no tests,
# no benchmarks) in build-run, installs them under ./install, and starts the
# window. The test command builds in build/ and its siblings, so the two never
# share a configuration.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$PWD/install" \
  -DOHMWEAVE_BUILD_TESTS=OFF
cmake --build build-run -j"$(nproc)"
cmake --install build-run
exec install/bin/ohmweave
