#!/usr/bin/env bash
# Runs the core and serial link tests of the plain build (build/, made first by scripts/test.sh) under valgrind's
# memcheck: uninitialised reads, bad frees and definite leaks fail the run. The sanitizer build covers the same
# code with ASan and LSan; valgrind also sees reads of uninitialised memory, which ASan does not look for, and
# runs the binaries without any instrumentation of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

# The tests come from their CTest labels, so a test added to either folder is run here without being listed.
labels='^(core|seriallink)$'
mapfile -t tests < <(ctest --test-dir build -N -L "$labels" | sed -n 's/^ *Test *#[0-9]*: *//p')
if [ "${#tests[@]}" -eq 0 ]; then
    echo "valgrind: no tests labelled $labels in build/; run scripts/test.sh first" >&2
    exit 1
fi
for test in "${tests[@]}"; do
    binary=$(find build/tests -mindepth 2 -maxdepth 2 -type f -perm -u+x -name "$test" -print -quit)
    if [ -z "$binary" ]; then
        echo "valgrind: no executable for $test under build/tests" >&2
        exit 1
    fi
    echo "valgrind: $binary"
    env QT_QPA_PLATFORM=offscreen LIBSERIALPORT_PATH="$PWD/build/src/simulator" \
        valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite --suppressions="$PWD/tests/valgrind.supp" \
        "$binary" -silent
done
