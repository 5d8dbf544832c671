#!/usr/bin/env bash
# Builds and runs every test: once as a plain debug build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer; the tests that drive the link's own thread also with ThreadSanitizer.
#
# scripts/test.sh --quick builds the plain debug tree and runs its tests, nothing more: the loop of day-to-day
# work. CI runs the script without it.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
    "") ;;
    --quick) quick=true ;;
    *)
        echo "usage: $0 [--quick]" >&2
        exit 2
        ;;
esac

if ! $quick; then
    scripts/install-deps.sh
fi

jobs=$(nproc 2>/dev/null || echo 2)

if ! $quick; then
    scripts/check-format.sh
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if $quick; then
    exit 0
fi

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WERROR=ON -DCORVANE_SANITIZE=ON \
    -DCORVANE_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# Only what runs the link on a thread of its own: the tests labelled `thread` (tests/CMakeLists.txt), built by the
# target that depends on every one of them.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WERROR=ON -DCORVANE_SANITIZE_THREAD=ON \
    -DCORVANE_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j "$jobs" --target corvane_thread_tests
# Without address randomisation: now and then ThreadSanitizer's runtime cannot map its shadow memory where the
# kernel put a library ("failed to allocate"), which fails a test that has no race at all.
tsan_log=$(mktemp)
run_tsan() {
    TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/tests/tsan.supp" \
        setarch "$(uname -m)" -R ctest --test-dir build-tsan --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$tsan_log"
    return "${PIPESTATUS[0]}"
}
if ! run_tsan -L '^thread$'; then
    # Even so its runtime can now and then not map the shadow of a thread's memory. That failure says nothing of
    # the code under test: run those tests once more. A race found, or any other failure, stands.
    if grep -q 'ThreadSanitizer failed to allocate' "$tsan_log" && ! grep -q 'WARNING: ThreadSanitizer' "$tsan_log" &&
        [ "$(grep -c '\*\*\*Failed\|\*\*\*Exception' "$tsan_log")" -eq "$(grep -c 'ThreadSanitizer failed to allocate' "$tsan_log")" ]; then
        echo "ThreadSanitizer could not map its memory; running the failed tests again" >&2
        run_tsan --rerun-failed
    else
        rm -f "$tsan_log"
        exit 1
    fi
fi
rm -f "$tsan_log"

scripts/check-package.sh
# Some fifteen seconds; says so and passes when weston cannot start on this machine.
scripts/check-wayland.sh build
scripts/fuzz.sh
scripts/valgrind.sh
