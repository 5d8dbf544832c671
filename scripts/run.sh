#!/usr/bin/env bash
# Builds the tool and starts it.
#   ./scripts/run.sh                 with the simulated altimeter, no hardware needed
#   ./scripts/run.sh --real-device   with Debian's libserialport, talking to an altimeter plugged in by USB
set -euo pipefail
cd "$(dirname "$0")/.."

mode=simulated
case "${1:-}" in
    "") ;;
    --real-device) mode=real ;;
    -h | --help)
        sed -n '2,4p' "$0"
        exit 0
        ;;
    *)
        echo "usage: $0 [--real-device]" >&2
        exit 2
        ;;
esac

scripts/install-deps.sh --gui

# A folder of its own: scripts/test.sh keeps a Debug configuration in build/.
build=build-run
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target corvane-classic corvane_simulator

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: run this from a desktop session (or under xvfb-run to try it headless)." >&2
    exit 1
fi

if [ "$mode" = real ]; then
    if [ "$(uname -s)" = Linux ] && ! id -nG | tr ' ' '\n' | grep -qx dialout; then
        echo "Note: you are not in the dialout group, so the altimeter's port may refuse to open." >&2
        echo "      sudo usermod -aG dialout \"\$USER\", then log out and back in." >&2
    fi
    # Unset: the link loads the system's libserialport.
    exec env -u LIBSERIALPORT_PATH "$build/src/app/corvane-classic"
fi
LIBSERIALPORT_PATH="$PWD/$build/src/simulator" exec "$build/src/app/corvane-classic"
