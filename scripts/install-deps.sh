#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, test and run Ohmweave.
set -euo pipefail
packages=(
  build-essential cmake
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl1-mesa-dev
  nlohmann-json3-dev libgmp-dev libboost-dev
  g++-aarch64-linux-gnu qemu-user libgmp-dev:arm64
  xvfb xdotool imagemagick x11-utils jq
  fonts-liberation2 fonts-liberation fonts-dejavu-core
  clang clang-format clang-tidy libclang-rt-14-dev libfuzzer-14-dev
  librsvg2-bin file dpkg-dev lintian appstream desktop-file-utils man-db bash-completion
)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The ARM64 cross build links Debian's arm64 GMP, a multiarch package.
new_architecture=0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
  new_architecture=1
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]} || new_architecture)); then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
