#!/usr/bin/env bash
# Runs the tests that need a display to themselves (real boxes, the keyboard focus, the real
# pointer) as gtest shards side by side, each shard on a virtual display of its own.
#   box-tests.sh SHARDS TEST_BINARY [ARG...]
# These tests spend most of their time waiting for a window to show or for the X server to pass an
# event on (about 40 % of one core for the whole set), so shards side by side finish in about the
# time of the longest one while using little more CPU than one. The output of a shard is printed
# whole after the shard ends, so the lines of two shards never interleave.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: box-tests.sh SHARDS TEST_BINARY [ARG...]" >&2; exit 2; }
shards=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

pids=()
for ((shard = 0; shard < shards; shard++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
        "$root/scripts/own-display.sh" "$@" > "$logs/$shard.log" 2>&1 &
    pids+=($!)
done

status=0
for ((shard = 0; shard < shards; shard++)); do
    if wait "${pids[$shard]}"; then
        result=passed
    else
        result="FAILED ($?)"
        status=1
    fi
    echo "=== box shard $shard of $shards: $result"
    cat "$logs/$shard.log"
done
exit $status
