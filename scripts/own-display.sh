#!/usr/bin/env bash
# Runs a command on a virtual display of its own. Xvfb picks a free display number itself
# (-displayfd), so several of these can run side by side without racing for a number.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$fifo"' EXIT
number=$(timeout 10 head -n1 "$fifo" || true)
if [ -z "$number" ]; then
    echo "own-display: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=:$number "$@"
