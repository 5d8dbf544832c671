#!/usr/bin/env bash
# Runs the tool natively under Wayland: a headless weston with its desktop shell (and so its panel), the tool with
# QT_QPA_PLATFORM=wayland and the simulated altimeter, on two screen sizes. Each run must keep the tool alive until
# it is stopped (without Qt's Wayland plugin it aborts at once), and its window, decorations included, must fit the
# screen below weston's panel. When weston cannot start here, the check says so and is skipped.
#
# scripts/check-wayland.sh [BUILD_FOLDER]   (default: build, configured as a debug build when it is not yet)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}

scripts/install-deps.sh --wayland

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WERROR=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target corvane-classic corvane_simulator >/dev/null

work=$(mktemp -d)
weston_pid=""
stop_weston() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
        weston_pid=""
    fi
}
trap 'stop_weston; rm -rf "$work"' EXIT

fail() {
    echo "check-wayland: $*" >&2
    exit 1
}

# weston's desktop shell draws a panel this tall along the top, and tells its clients nothing about it.
panel=32
# How long the tool must stay alive once its window is shown.
settle=2

run() {
    local width=$1 height=$2
    local runtime="$work/runtime-$width" socket="corvane-check-$$-$width" log="$work/tool-$width.log"
    mkdir -m 700 "$runtime"
    XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --width="$width" --height="$height" \
        --socket="$socket" --idle-time=0 >"$work/weston-$width.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 50); do
        [ -S "$runtime/$socket" ] && break
        kill -0 "$weston_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -S "$runtime/$socket" ]; then
        echo "check-wayland: skipped, weston did not start here:" >&2
        sed 's/^/    /' "$work/weston-$width.log" >&2
        exit 0
    fi

    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
        LIBSERIALPORT_PATH="$PWD/$build/src/simulator/libserialport.so" \
        timeout 60 "$build/src/app/corvane-classic" >"$log" 2>&1 &
    local tool_pid=$!
    # A loaded machine may take a while to start a debug build; the window counts as shown once it has told the
    # compositor its extent.
    for _ in $(seq 300); do
        grep -q 'set_window_geometry' "$log" && break
        kill -0 "$tool_pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep "$settle"
    if ! kill -0 "$tool_pid" 2>/dev/null; then
        local status=0
        wait "$tool_pid" || status=$?
        stop_weston
        grep -v '^\[' "$log" >&2 || true
        fail "at ${width}x$height the tool ended by itself with status $status"
    fi
    kill "$tool_pid"
    wait "$tool_pid" 2>/dev/null || true
    stop_weston

    # The window's extent as the tool gives it to the compositor, Qt's decorations included.
    local geometry
    geometry=$({ grep -o 'set_window_geometry([0-9, ]*)' "$log" || true; } | tail -n 1 | tr -dc '0-9,')
    [ -n "$geometry" ] || fail "at ${width}x$height the tool showed no window"
    local shown_width shown_height
    IFS=, read -r _ _ shown_width shown_height <<<"$geometry"
    if [ "$shown_width" -gt "$width" ] || [ "$shown_height" -gt $((height - panel)) ]; then
        fail "at ${width}x$height the window (${shown_width}x$shown_height) does not fit below the ${panel}-pixel panel"
    fi
    echo "check-wayland: ${width}x$height: the tool ran natively, its window ${shown_width}x$shown_height"
}

run 1366 768
run 1024 640
