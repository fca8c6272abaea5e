#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (under Xvfb when there is no display).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release

program="$root/build/release/ZanvorDesigner"
if [ -z "${DISPLAY:-}" ]; then
    echo "No display found: starting ZanvorDesigner under Xvfb (virtual display)."
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$@"
fi
exec "$program" "$@"
