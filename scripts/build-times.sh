#!/usr/bin/env bash
# Measures cold builds of the test flavour side by side, so both see the same load on a shared
# machine: one fresh build folder per configuration, the compiler cache off, ZANVOR_JOBS jobs each
# (2 by default). Each argument is one configuration, its cmake options in one word separated by
# commas; "default" adds none. Prints user, system and wall time per configuration.
#   scripts/build-times.sh -DZANVOR_UNITY_BUILD=OFF default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${ZANVOR_JOBS:-2}
out="$root/build/times"
[ $# -gt 0 ] || { echo "usage: build-times.sh CONFIG... (e.g. -DZANVOR_UNITY_BUILD=OFF default)" >&2; exit 2; }

configure() {
    local dir=$1 config=$2 options=()
    [ "$config" = default ] || IFS=, read -r -a options <<< "$config"
    rm -rf "$dir"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZANVOR_SANITIZE=ON -DZANVOR_BUILD_TESTS=ON \
        -DZANVOR_WARNINGS_AS_ERRORS=ON "${options[@]}" > /dev/null
}

index=0
pids=()
for config in "$@"; do
    dir="$out/$index"
    configure "$dir" "$config"
    CCACHE_DISABLE=1 /usr/bin/time -f "%U %S %e" -o "$dir.time" cmake --build "$dir" -j "$jobs" > "$dir.log" 2>&1 &
    pids+=($!)
    index=$((index + 1))
done

status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
index=0
for config in "$@"; do
    read -r user system wall < "$out/$index.time" || true
    steps=$(grep -c '^\[' "$out/$index.log" || true)
    printf '%-40s %5d steps  user %6.0f s  system %6.0f s  user+system %6.0f s  wall %5.0f s\n' \
        "$config" "$steps" "$user" "$system" "$(awk "BEGIN{print $user + $system}")" "$wall"
    index=$((index + 1))
done
exit $status
