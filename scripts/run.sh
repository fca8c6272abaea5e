#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (under Xvfb when there is no display).
# With --simulators first, the program runs in a private network namespace beside simulated devices
# (scripts/run-simulated-site.sh); the other arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
simulators=
if [ "${1:-}" = "--simulators" ]; then
    simulators=1
    shift
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release

program="$root/build/release/ZanvorDesigner"
if [ -n "$simulators" ]; then
    if [ -z "${DISPLAY:-}" ]; then
        echo "No display found: starting ZanvorDesigner under Xvfb (virtual display)."
        exec "$root/scripts/netns-run.sh" "$root/scripts/own-display.sh" "$root/scripts/run-simulated-site.sh" \
            "$program" "$@"
    fi
    exec "$root/scripts/netns-run.sh" "$root/scripts/run-simulated-site.sh" "$program" "$@"
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "No display found: starting ZanvorDesigner under Xvfb (virtual display)."
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$@"
fi
exec "$program" "$@"
