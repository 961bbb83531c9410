#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal
# build and its Debian package, then the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the integer Extended against the x87 on generated
# runs of the command-line program, and everything below the window cross-built
# for ARM64 under qemu-user; clang-format and clang-tidy gate the sources, and
# each fuzzer runs for a short while. Prints each step's wall time at the end,
# also when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# ---- step timing ------------------------------------------------------------
step_names=()
step_seconds=()
current_step=""
step_start=""
test_start=$EPOCHREALTIME

elapsed_since() {  # elapsed_since EPOCHREALTIME -> whole seconds
    local now=$EPOCHREALTIME
    echo $(((${now/./} - ${1/./}) / 1000000))
}
clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

print_times() {
    local status=$?
    ((${#step_names[@]})) || [[ -n $current_step ]] || return 0
    echo
    echo "Step times (wall clock):"
    local i
    for i in "${!step_names[@]}"; do
        printf '  %-28s %8s\n' "${step_names[i]}" "$(clock "${step_seconds[i]}")"
    done
    if [[ -n $current_step ]]; then
        printf '  %-28s %8s  FAILED\n' "$current_step" "$(clock "$(elapsed_since "$step_start")")"
    fi
    printf '  %-28s %8s\n' "total" "$(clock "$(elapsed_since "$test_start")")"
    return "$status"
}
trap print_times EXIT

# step NAME COMMAND...: runs one named step and keeps its wall time. A failing
# command ends the whole run (set -e); the summary then names the step.
step() {
    current_step=$1
    shift
    echo "==== $current_step"
    step_start=$EPOCHREALTIME
    "$@"
    step_names+=("$current_step")
    step_seconds+=("$(elapsed_since "$step_start")")
    current_step=""
}

# ---- the steps --------------------------------------------------------------
normal_build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j"$jobs"
}

sanitize_build() {
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOHMWEAVE_SANITIZE=ON -DOHMWEAVE_BUILD_BENCH=OFF
    cmake --build build-sanitize -j"$jobs"
}

# Yield runs with uniform sampling whose JSON must come out byte-identical on
# every build: the same seed draws the same samples everywhere.
yield_requests=(
    "find 4k7 --top 5 --yield 20000 --spec 1 --seed 7 --tcr 100 --temp -40..85 --json"
    "find 3k3 --series E96 --tolerance 1 --parts 3 --top 5 --yield 20000 --spec 0.5 --seed 11 --json"
    "divide --vin 12 --vout 3.3 --parts-per-leg 2 --top 5 --yield 20000 --spec 2 --seed 3 --json"
    "divide --vref 0.8 --vout 5 --series E48 --tolerance 1 --top 5 --yield 20000 --spec 1 --seed 5 --tcr 50 --temp 0..70 --matched --json"
)
# yield_runs RUNNER... : each request's JSON through the given program, in order.
yield_runs() {
    local request
    for request in "${yield_requests[@]}"; do
        # shellcheck disable=SC2086 # each request is a list of words
        "$@" $request
    done
}

# The classic calculation with the integer Extended must answer exactly as
# with the x87: 10,000 generated batch lines through both programs.
runs=build/generated-runs.jsonl
integer_extended() {
    build/tests/tools/ohmweave-generate-runs 10000 15 >"$runs"
    build/cli/ohmweave-cli --batch <"$runs" >build/runs-x87.txt
    yield_runs build/cli/ohmweave-cli >build/yield-x87.json
    [ "$(uname -m)" = x86_64 ] || return 0
    cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOHMWEAVE_SOFT_EXTENDED=ON \
        -DOHMWEAVE_BUILD_UI=OFF -DOHMWEAVE_BUILD_TESTS=OFF
    cmake --build build-soft -j"$jobs" --target ohmweave-cli
    build-soft/cli/ohmweave-cli --batch <"$runs" >build-soft/runs-soft.txt
    cmp build/runs-x87.txt build-soft/runs-soft.txt
    echo "integer Extended: $(wc -l <"$runs") batch runs byte-identical to the x87 build"
    yield_runs build-soft/cli/ohmweave-cli >build-soft/yield-soft.json
    cmp build/yield-x87.json build-soft/yield-soft.json
    echo "integer Extended: ${#yield_requests[@]} yield runs byte-identical to the x87 build"
}

# ARM64: the libraries below the window, the command-line program and the
# test programs built with the cross compiler (not the tools or data files
# the rest of the run does not use); the tests and a share of the same runs
# under qemu. A test program missed here is not silently skipped: ctest
# reports it as not built.
arm64_build() {
    cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release \
        -DOHMWEAVE_BUILD_UI=OFF -DOHMWEAVE_BUILD_BENCH=OFF -DOHMWEAVE_GTEST_SOURCE_DIR=/usr/src/googletest
    local -a tests
    mapfile -t tests < <(cmake --build build-arm64 --target help |
        sed -nE 's/^(\.\.\. )?([A-Za-z0-9_]+_tests?)( .*|: phony)?$/\2/p' | sort -u)
    ((${#tests[@]})) || { echo "ARM64: no test programs found" >&2; return 1; }
    cmake --build build-arm64 -j"$jobs" --target ohmweave-cli "${tests[@]}"
}

# The web page: built with Emscripten (Boost's exact rationals) and answering
# in headless Chromium exactly as the native program (GMP) does.
web_page() {
    bash scripts/build-web.sh build-web
    /usr/bin/python3 tests/web/page_test.py build-web/ohmweave-finder.html build/cli/ohmweave-cli build-web
}

arm64_tests() {
    ctest --test-dir build-arm64 --output-on-failure -j"$jobs"
    head -n 500 "$runs" | qemu-aarch64 -L /usr/aarch64-linux-gnu build-arm64/cli/ohmweave-cli --batch \
        >build-arm64/runs-arm64.txt
    cmp <(head -n 500 build/runs-x87.txt) build-arm64/runs-arm64.txt
    echo "ARM64: 500 batch runs byte-identical to the x87 build"
    yield_runs qemu-aarch64 -L /usr/aarch64-linux-gnu build-arm64/cli/ohmweave-cli >build-arm64/yield-arm64.json
    cmp build/yield-x87.json build-arm64/yield-arm64.json
    echo "ARM64: ${#yield_requests[@]} yield runs byte-identical to the x87 build"
}

step "packages" bash scripts/install-deps.sh test
step "build" normal_build
step "tests" ctest --test-dir build --output-on-failure -j"$jobs"
step "web page" web_page
step "style (format, tidy, layers)" bash scripts/check-style.sh build
step "Debian package" bash scripts/check-deb.sh build
step "sanitizers: build" sanitize_build
step "sanitizers: tests" ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
step "integer Extended" integer_extended
step "ARM64: build" arm64_build
step "ARM64: tests" arm64_tests
# The fuzzers, each for a short while on its kept corpus.
step "fuzzers" bash scripts/fuzz.sh "${OHMWEAVE_FUZZ_SECONDS:-20}"
