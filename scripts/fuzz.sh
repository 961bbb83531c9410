#!/usr/bin/env bash
# Builds the libFuzzer harnesses in fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS (default 60) on a copy
# of its kept corpus in fuzz/corpus/<name>. A crash, leak, sanitizer report or
# time-out fails the script and leaves the input in build-fuzz/findings.
#   bash scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOHMWEAVE_FUZZ=ON \
  -DOHMWEAVE_BUILD_UI=OFF -DOHMWEAVE_BUILD_BENCH=OFF -DOHMWEAVE_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null

if (($#)); then names=("$@"); else
  names=()
  for f in fuzz/*_fuzz.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
mkdir -p build-fuzz/findings
status=0
for name in "${names[@]}"; do
  work=$(mktemp -d)
  kept="fuzz/corpus/${name%_fuzz}"
  mkdir -p "$kept"
  log="build-fuzz/findings/$name.log"
  # New inputs go to the scratch corpus first; the kept one is only read.
  if build-fuzz/fuzz/"$name" "$work" "$kept" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
      -artifact_prefix=build-fuzz/findings/"$name"- -print_final_stats=1 >"$log" 2>&1; then
    echo "$name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs, no finding"
  else
    echo "$name: FINDING, see $log"
    tail -n 30 "$log"
    status=1
  fi
  rm -rf "$work"
done
exit $status
