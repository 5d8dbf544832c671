#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format 14 makes of it under the repository's own
# .clang-format: Debian 12's version, so that every machine formats alike. `scripts/check-format.sh --fix` formats
# them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-14
command -v "$formatter" >/dev/null || {
    echo "check-format: $formatter is missing: scripts/install-deps.sh installs it" >&2
    exit 1
}
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    "$formatter" -i "${files[@]}"
else
    "$formatter" --dry-run -Werror "${files[@]}"
fi
