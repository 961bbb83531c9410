#!/usr/bin/env bash
# Installs the missing Debian 12 packages for one purpose:
#   bash scripts/install-deps.sh run    building and running the two programs
#   bash scripts/install-deps.sh test   that, and everything the test command
#                                       uses (adds Debian's arm64 architecture)
set -euo pipefail

# Compiler and build tools, Qt 6 Widgets, the libraries the programs link or
# include (CBC solves share's integer programmes), rsvg-convert for the icons
# the build renders, and the fonts the window asks for.
run_packages=(
  build-essential cmake
  qt6-base-dev libgl1-mesa-dev
  nlohmann-json3-dev libgmp-dev libboost-dev coinor-libcbc-dev
  librsvg2-bin
  fonts-liberation2 fonts-liberation fonts-dejavu-core
)
# Tests and benchmarks; the ARM64 cross build and its emulator; the window's
# end-to-end tests on a virtual display; clang for the fuzzers, clang-format
# and clang-tidy for the style gate; the Debian package and desktop-file checks;
# the web page's WebAssembly build and its test in headless Chromium.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  g++-aarch64-linux-gnu qemu-user libgmp-dev:arm64 coinor-libcbc-dev:arm64
  xvfb xdotool imagemagick x11-utils jq
  clang clang-format clang-tidy libclang-rt-14-dev libfuzzer-14-dev
  file dpkg-dev lintian appstream desktop-file-utils man-db bash-completion
  emscripten node-acorn chromium chromium-driver python3-selenium
)

case ${1:-} in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
  echo "usage: $0 run|test" >&2
  exit 2
  ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
new_architecture=0
# The ARM64 cross build links Debian's arm64 GMP and CBC, multiarch packages.
if [ "$1" = test ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
  new_architecture=1
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]} || new_architecture)); then
  $sudo apt-get update
  if ((${#missing[@]})); then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi
