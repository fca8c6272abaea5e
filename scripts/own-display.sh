#!/usr/bin/env bash
# Runs a command on a virtual display of its own.
#
# Xvfb's own choice of a free number (-displayfd alone) sees only the servers of its network
# namespace, since it probes the abstract socket, of which each network namespace has its own. Servers
# of other namespaces (other test runs, a test's child in fresh namespaces) then get the same number
# and share what is named after it machine-wide: the socket file /tmp/.X11-unix/X<n>, which a starting
# or ending server removes, and the keymap compiled to /var/lib/xkb/server-<n>.xkm. An Xvfb that finds
# its socket file gone when it resets makes a new one and then never reads the client that is next
# given the old socket's descriptor number: that client waits for ever.
#
# So the number is claimed machine-wide, by a lock that the kernel drops when the server ends however
# it ends; the server listens on the abstract socket only, where clients of its namespace reach it, so
# it never creates, replaces or removes anyone's socket file; and it never resets: a reset (when the
# last client leaves) also hangs up on a client that connects at that moment.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
xvfb=
trap '[ -z "$xvfb" ] || kill $xvfb 2>/dev/null || true; rm -f "$fifo"' EXIT

for number in $(seq 100 999); do
    # Taken by a server that locks its number the usual way, or that listens on the socket file.
    if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
        continue
    fi
    # Read-only, so that a lock file another user made serves as well.
    lockfile=/tmp/.zanvor-display-$number.lock
    [ -e "$lockfile" ] || : 2>/dev/null >>"$lockfile" || true
    if ! { exec {lock}<"$lockfile"; } 2>/dev/null; then
        continue
    fi
    if ! flock -n "$lock"; then
        exec {lock}>&-
        continue
    fi
    # The server keeps the lock open for as long as it runs; this script lets go of its own copy.
    Xvfb ":$number" -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp -nolisten unix -noreset 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    exec {lock}>&-
    # Empty when the server ended without serving, e.g. this number's abstract socket is taken here.
    if [ "$(timeout 10 head -n1 "$fifo" || true)" = "$number" ]; then
        DISPLAY=:$number "$@"
        exit
    fi
    kill $xvfb 2>/dev/null || true
    wait $xvfb 2>/dev/null || true
    xvfb=
done
echo "own-display: Xvfb did not start" >&2
exit 1
