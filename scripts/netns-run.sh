#!/usr/bin/env bash
# Runs a command in a fresh, private network namespace: loopback up and a veth pair standing in for
# a site network, zv0 10.77.0.1/24 (the program's interface, default route) and zv1 10.77.0.2/24
# (a device's side). Broadcasts stay inside the namespace.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: netns-run.sh COMMAND [ARG...]" >&2; exit 2; }
inner='set -e
ip link set lo up
ip link add zv0 type veth peer name zv1
ip addr add 10.77.0.1/24 brd + dev zv0
ip addr add 10.77.0.2/24 brd + dev zv1
ip link set zv0 up
ip link set zv1 up
ip route add default dev zv0 2>/dev/null || true
exec "$@"'
if [ "$(id -u)" = 0 ]; then
    exec unshare --net -- bash -c "$inner" netns-run "$@"
else
    exec unshare --user --map-root-user --net -- bash -c "$inner" netns-run "$@"
fi
