#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 14 in build-fuzz/ and runs each one for a bounded number of inputs,
# starting from its seed corpus in fuzz/corpus/. New inputs go to a scratch folder, never into the repository;
# a crashing input is kept in build-fuzz/findings/. CORVANE_FUZZ_RUNS overrides every target's count of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WERROR=ON -DCORVANE_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build build-fuzz -j "$jobs"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p build-fuzz/findings
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# A few seconds each: a whole Connect through the simulator costs far more than a decode, and a settings file
# goes through the file system twice. Inputs are at most 256 bytes unless a target says otherwise.
fuzz() {
    local target=$1 runs=${CORVANE_FUZZ_RUNS:-$2} max_len=${3:-256}
    echo "Fuzzing $target for $runs inputs"
    mkdir -p "$scratch/$target"
    "build-fuzz/fuzz/$target" -runs="$runs" -seed=1 -max_len="$max_len" -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$target-" "$scratch/$target" "fuzz/corpus/$target"
}
fuzz fuzz_settingsmessage 20000
fuzz fuzz_connect 2000
fuzz fuzz_numbers 50000
fuzz fuzz_devicekey 50000
# Room for twenty alarms, which take about 1.7 KB as the tool writes them.
fuzz fuzz_settingsfile 8000 4096
