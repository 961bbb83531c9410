#!/usr/bin/env bash
# Builds the libFuzzer harnesses in fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS (default 60) on a copy
# of its kept corpus in fuzz/corpus/<name>, as many at once as there are
# cores. A crash, leak, sanitizer report or time-out fails the script and
# leaves the input in build-fuzz/findings.
#   bash scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

if (($#)); then names=("$@"); else
  names=()
  for f in fuzz/*_fuzz.cpp; do names+=("$(basename "$f" .cpp)"); done
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOHMWEAVE_FUZZ=ON \
  -DOHMWEAVE_BUILD_UI=OFF -DOHMWEAVE_BUILD_BENCH=OFF -DOHMWEAVE_BUILD_TESTS=OFF >/dev/null
# The harnesses alone: the programs and data files are no part of the run.
cmake --build build-fuzz -j"$(nproc)" --target "${names[@]}" >/dev/null

mkdir -p build-fuzz/findings
# One harness: its verdict in build-fuzz/findings/NAME.verdict.
fuzz_one() {
  local name=$1 work kept log verdict
  work=$(mktemp -d)
  kept="fuzz/corpus/${name%_fuzz}"
  mkdir -p "$kept"
  log="build-fuzz/findings/$name.log"
  verdict="build-fuzz/findings/$name.verdict"
  # New inputs go to the scratch corpus first; the kept one is only read.
  if build-fuzz/fuzz/"$name" "$work" "$kept" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
      -artifact_prefix=build-fuzz/findings/"$name"- -print_final_stats=1 >"$log" 2>&1; then
    echo "$name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs, no finding" >"$verdict"
  else
    echo "$name: FINDING, see $log" >"$verdict"
  fi
  rm -rf "$work"
}
# A harness uses one core: as many run at once as there are cores, each
# still for SECONDS.
for name in "${names[@]}"; do
  rm -f "build-fuzz/findings/$name.verdict"
  while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
  fuzz_one "$name" &
done
wait
status=0
for name in "${names[@]}"; do
  verdict="build-fuzz/findings/$name.verdict"
  if [[ ! -s $verdict ]]; then
    echo "$name: no verdict"
    status=1
    continue
  fi
  cat "$verdict"
  if grep -q FINDING "$verdict"; then
    tail -n 30 "build-fuzz/findings/$name.log"
    status=1
  fi
done
exit $status
