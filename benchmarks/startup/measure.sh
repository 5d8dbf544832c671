#!/usr/bin/env bash
# Start-up benchmark (not a test): the time from starting the program until its first window is on screen, and its
# resident memory there, for the tool on its connect screen and for a bare Qt Widgets window, side by side; and for
# that window with one labelled button, which shows what any text costs before a window can appear.
#   benchmarks/startup/measure.sh [RUNS]     (default 15 runs of each, alternating)
# Both run on one Xvfb server with the xcb platform, so they pay the same for the display connection and fonts.
set -euo pipefail
cd "$(dirname "$0")/../.."

runs=${1:-15}
scripts/install-deps.sh --benchmark

# The same optimised build that scripts/run.sh starts.
build=build-run
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target corvane-classic bench_bare_window bench_map_watch corvane_simulator >/dev/null

# Xvfb picks a free display itself and writes its number once it accepts connections.
display_file=$(mktemp)
watch_file=$(mktemp)
xvfb=""
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file" "$watch_file"' EXIT
start_display() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do
        [ -s "$display_file" ] && break
        sleep 0.05
    done
    display=":$(head -n1 "$display_file")"
    for _ in $(seq 200); do
        DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "Xvfb did not start" >&2
    exit 1
}
start_display

# One start: sets result_ms and result_kb. The window counts as shown once the X server maps it viewable, which
# the watcher hears from the server itself: nothing polls while the program starts, so both cores are the program's.
# Runs in this shell, not a subshell, so that a restarted X server is the one the next start and the exit trap see.
watcher="$build/benchmarks/startup/bench_map_watch"
measure_once() {
    local start mapped pid watch rss attempt
    for attempt in 1 2 3; do
        : >"$watch_file"
        DISPLAY=$display "$watcher" >"$watch_file" 2>/dev/null &
        watch=$!
        until grep -qx ready "$watch_file" 2>/dev/null; do
            kill -0 "$watch" 2>/dev/null || break
            sleep 0.01
        done
        start=$(date +%s%N)
        DISPLAY=$display QT_QPA_PLATFORM=xcb LIBSERIALPORT_PATH="$PWD/$build/src/simulator" "$@" >/dev/null 2>&1 &
        pid=$!
        # Whichever ends first: the watcher once a window is mapped, or the program if it never shows one.
        wait -n "$watch" "$pid" 2>/dev/null || true
        mapped=$(sed -n 2p "$watch_file")
        if [ -n "$mapped" ] && kill -0 "$pid" 2>/dev/null; then
            # Let the first paint and any idle work settle before reading the memory the window holds.
            sleep 1
            rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
            kill "$pid"
            wait "$pid" 2>/dev/null || true
            result_ms=$(((mapped - start) / 1000000))
            result_kb=$rss
            return 0
        fi
        kill "$watch" "$pid" 2>/dev/null || true
        wait "$watch" "$pid" 2>/dev/null || true
        # The program could not reach the display (the X server went away): start a new one and try again.
        echo "no window from $* (attempt $attempt); restarting Xvfb" >&2
        start_display
    done
    echo "the program ended before showing a window: $*" >&2
    return 1
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

tool="$build/src/app/corvane-classic"
bare="$build/benchmarks/startup/bench_bare_window"
# One untimed start of each fills the file cache, so that neither pays for the first read from disk.
measure_once "$tool"
measure_once "$bare"

tool_ms=() tool_kb=() bare_ms=() bare_kb=() text_ms=() text_kb=()
for _ in $(seq "$runs"); do
    measure_once "$bare"
    bare_ms+=("$result_ms") bare_kb+=("$result_kb")
    measure_once "$tool"
    tool_ms+=("$result_ms") tool_kb+=("$result_kb")
    measure_once "$bare" --labelled-button
    text_ms+=("$result_ms") text_kb+=("$result_kb")
done

# Each round runs the three one after another, so a machine that is slower for a while slows all three alike: the
# median of each round's own ratio shows how much of a difference between two runs of this script is the machine's.
round_time=$(for i in "${!tool_ms[@]}"; do awk -v t="${tool_ms[$i]}" -v x="${text_ms[$i]}" 'BEGIN { print t / x }'; done | median)
round_rss=$(for i in "${!tool_kb[@]}"; do awk -v t="${tool_kb[$i]}" -v x="${text_kb[$i]}" 'BEGIN { print t / x }'; done | median)
bare_time=$(printf '%s\n' "${bare_ms[@]}" | median)
tool_time=$(printf '%s\n' "${tool_ms[@]}" | median)
text_time=$(printf '%s\n' "${text_ms[@]}" | median)
bare_rss=$(printf '%s\n' "${bare_kb[@]}" | median)
tool_rss=$(printf '%s\n' "${tool_kb[@]}" | median)
text_rss=$(printf '%s\n' "${text_kb[@]}" | median)

# The labelled window is the yardstick: like the connect screen it shows text, so it pays for the fonts and the
# accessibility bridge before it appears, which the bare window puts off. The bare window's ratio is shown for
# reference only.
awk -v runs="$runs" -v cores="$jobs" -v bt="$bare_time" -v tt="$tool_time" -v xt="$text_time" \
    -v br="$bare_rss" -v tr="$tool_rss" -v xr="$text_rss" -v time_limit=1.15 -v rss_limit=1.25 -v rt="$round_time" \
    -v rr="$round_rss" 'BEGIN {
    printf "Start-up to the first shown window, median of %d runs each (%d cores, Xvfb, RelWithDebInfo build)\n", runs, cores
    printf "%-44s %12s %16s\n", "", "time (ms)", "resident (MiB)"
    printf "%-44s %12.1f %16.1f\n", "bare Qt Widgets window", bt, br / 1024
    printf "%-44s %12.1f %16.1f\n", "the same with one labelled button", xt, xr / 1024
    printf "%-44s %12.1f %16.1f\n", "Corvane Classic, connect", tt, tr / 1024
    printf "%-44s %12.2f %16.2f\n", "ratio to the bare window (for reference)", tt / bt, tr / br
    printf "%-44s %12.2f %16.2f\n", "ratio to the labelled button", tt / xt, tr / xr
    printf "%-44s %12.2f %16.2f\n", "limit", time_limit, rss_limit
    printf "%-44s %12s %16s\n", "within the limit", (tt / xt <= time_limit ? "yes" : "no"), (tr / xr <= rss_limit ? "yes" : "no")
    printf "%-44s %12.2f %16.2f\n", "median of the ratios within each round", rt, rr
}'
