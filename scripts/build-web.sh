#!/usr/bin/env bash
# Builds the Finder's web page with Debian's Emscripten: one self-contained
# file, BUILD_DIR/ohmweave-finder.html (default build-web/), that works opened
# from disk or from any static server.
#   bash scripts/build-web.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-web}
# Emscripten's JavaScript optimiser needs acorn, which Debian keeps where
# node does not look by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S web -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
echo "page: $build/ohmweave-finder.html ($(stat -c %s "$build/ohmweave-finder.html") bytes)"
