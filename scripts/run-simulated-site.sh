#!/usr/bin/env bash
# Runs the program (first argument, the rest are its own) beside simulated devices, inside the
# private network namespace of scripts/netns-run.sh: three Tolven devices, two Quarvine processors
# and two serial bridges at 10.77.0.2, talking to the program's own ports at 10.77.0.1 and sending
# heartbeats every second. The simulators end with the program; the program's exit status is kept.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: run-simulated-site.sh PROGRAM [ARG...]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
program=$1
shift

work=$(mktemp -d)
pids=()
finish() {
    # Closing their input asks the simulators to end; a kill follows for one that did not.
    exec 4>&- 5>&- 6>&- 2>/dev/null || true
    sleep 0.5
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT

# simulate FD NAME SCRIPT [ARG...]: starts tests/sim/SCRIPT with its input held open on FD.
simulate() {
    local fd=$1 name=$2 script=$3
    shift 3
    mkfifo "$work/$name.in"
    python3 "$root/tests/sim/$script" "$@" <"$work/$name.in" >"$work/$name.log" 2>&1 &
    pids+=($!)
    eval "exec $fd>\"\$work/\$name.in\""
}

# Devices of models the program's library knows, so that each shows its family's tile: a Tolven
# processor, control panel and ZWall panel; a Quarvine processor and touch panel.
simulate 4 tolven tolven_device_sim.py --udp-port 19153 --devices 3 --heartbeat-ms 1000 --quiet \
    --models TD-1616,TC-7,ZW-8
simulate 5 quarvine quarvine_device_sim.py --udp-port 10002 --tcp-port 10001 --devices 2 --heartbeat-ms 1000 --quiet \
    --boot-ids 0x2020,0x2040 --models Q1600,QT-7
simulate 6 bridges ip232_bridge_sim.py --port 1500 --bridges 2

for name in tolven quarvine bridges; do
    for _ in $(seq 100); do
        grep -q '^READY' "$work/$name.log" 2>/dev/null && break
        sleep 0.1
    done
    if ! grep -q '^READY' "$work/$name.log"; then
        echo "run-simulated-site: the $name simulator did not start:" >&2
        cat "$work/$name.log" >&2
        exit 1
    fi
done
# The TD-1616 reports an input and an output card, so that a project made from it holds them, and
# runs current firmware in the first sampling-rate mode, so that the designs of
# tests/app/fixtures/two-dsp-devices.pjxml can be loaded into it.
echo '{"cmd": "set", "device": 0, "info": {"/Dev/CardID/1": "600102", "/Dev/CardID/2": "600103", "/Dev/CardID/3": "9999999", "/Dev/CardID/4": "9999999", "/Sys/Version": "4.2.0", "/Dev/SamplingRate": "0"}}' >&4
echo "Simulated devices at 10.77.0.2: 3 Tolven, 2 Quarvine, 2 serial bridges."

status=0
"$program" "$@" || status=$?
exit $status
