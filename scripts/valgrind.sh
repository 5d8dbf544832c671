#!/usr/bin/env bash
# Runs the core and serial link tests of the plain build (build/, made first by scripts/test.sh) under valgrind's
# memcheck: uninitialised reads, bad frees and definite leaks fail the run. The sanitizer build covers the same
# code with ASan and LSan; valgrind also sees reads of uninitialised memory, which ASan does not look for, and
# runs the binaries without any instrumentation of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

tests=(
    core/tst_siphash core/tst_settingsmessage core/tst_alarmprovider core/tst_units core/tst_devicekey
    seriallink/tst_serialportlibrary seriallink/tst_seriallink seriallink/tst_reallibserialport
)
for test in "${tests[@]}"; do
    echo "valgrind: $test"
    env QT_QPA_PLATFORM=offscreen LIBSERIALPORT_PATH="$PWD/build/src/simulator" \
        valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite \
        "build/tests/$test" -silent
done
