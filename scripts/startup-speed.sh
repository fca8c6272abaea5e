#!/usr/bin/env bash
# Measures how long the program takes from its start to its main window on the screen and to the
# first device tile of its network view, beside a bare framework window (tests/benchmarks/
# ZBareWindowTool.cpp), on a virtual display inside a private network namespace with the simulated
# devices of scripts/run-simulated-site.sh. Each run starts the program anew with a returning
# user's settings (no start-up menu) in a fresh home folder. Builds the bench flavour first.
#
#     scripts/startup-speed.sh [runs]
#
# Times are wall-clock milliseconds from the launch of the process, the median of the runs; the
# window counts once the X server shows it, the tile once its colour is on the screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside" ]; then
    runs=${1:-5}
    "$root/scripts/build.sh" bench >/dev/null
    exec "$root/scripts/netns-run.sh" "$root/scripts/own-display.sh" "$root/scripts/run-simulated-site.sh" \
        "$0" --inside "$runs"
fi
runs=$2
program="$root/build/bench/ZanvorDesigner"
bare="$root/build/bench/tests/benchmarks/zanvor_bare_window"

now() { date +%s%N; }

# waitForWindow NAME: until the X server shows a window of that name.
waitForWindow() {
    until xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
        sleep 0.01
    done
}

# waitForTile: until the first tile's body colour is at its place (the background is light grey).
waitForTile() {
    local deadline=$(($(now) + 60000000000))
    while [ "$(now)" -lt "$deadline" ]; do
        # The tile's body is dark blue-grey (87, 87, 142); the background light grey.
        if import -silent -window root -crop 1x1+40+200 txt:- 2>/dev/null | tail -n1 \
            | sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' \
            | awk '{ exit !($1 < 120 && $3 > $1 + 30) }'; then
            return 0
        fi
        sleep 0.02
    done
    echo "startup-speed: no tile appeared" >&2
    return 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
declare -a programWindow programTile bareWindow
for run in $(seq "$runs"); do
    rm -rf "$home/run"
    mkdir -p "$home/run/.config/Tolven/Tolven"
    printf '<?xml version="1.0" encoding="utf-8" ?>\n<ZANVOR>\n<SYSTEM_SETTINGS DISPLAY_STARTUP="FALSE" UPDATE_SERVER="https://127.0.0.1:9"></SYSTEM_SETTINGS>\n</ZANVOR>\n' \
        >"$home/run/.config/Tolven/Tolven/Settings.xml"

    start=$(now)
    HOME="$home/run" XDG_CONFIG_HOME="$home/run/.config" "$program" >/dev/null 2>&1 &
    pid=$!
    waitForWindow "Zanvor Designer"
    programWindow+=($((($(now) - start) / 1000000)))
    waitForTile
    programTile+=($((($(now) - start) / 1000000)))
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    start=$(now)
    "$bare" >/dev/null 2>&1 &
    pid=$!
    waitForWindow "Bare Window"
    bareWindow+=($((($(now) - start) / 1000000)))
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done

echo "runs: $runs (median, ms from process start); load average $(cut -d" " -f1-3 /proc/loadavg)"
echo "bare framework window:        $(printf '%s\n' "${bareWindow[@]}" | median)   (${bareWindow[*]})"
echo "program main window:          $(printf '%s\n' "${programWindow[@]}" | median)   (${programWindow[*]})"
echo "program first device tile:    $(printf '%s\n' "${programTile[@]}" | median)   (${programTile[*]})"
