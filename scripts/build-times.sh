#!/usr/bin/env bash
# Measures cold builds of the test flavour side by side, so both see the same load on a shared
# machine: one fresh build folder per configuration, the compiler cache off, ZANVOR_JOBS jobs each
# (2 by default). Each argument is one configuration, its cmake options in one word separated by
# commas; "default" adds none. Prints user, system and wall time per configuration.
#   scripts/build-times.sh -DZANVOR_UNITY_BUILD=OFF default
# ZANVOR_TIME_FOLDERS="model tests/model" compiles only the sources of those folders (each on its own
# or in its unity batches, with the precompiled headers they need), for a quicker comparison.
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

# The object files of the folders' sources (or of their unity batches) in one build folder.
folder_objects() {
    python3 - "$1" "$root" $ZANVOR_TIME_FOLDERS <<'PY'
import json, os, re, sys
build, root, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
keys = [re.sub(r"[^A-Za-z0-9_]", "_", f.strip("/")) for f in folders]
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    source = entry["file"]
    folder = os.path.relpath(os.path.dirname(source), root)
    batch = re.match(r"(.+)_[0-9]+\.cpp$", os.path.basename(source)) if "/unity/" in source else None
    if folder in folders or (batch and batch.group(1) in keys):
        print(os.path.relpath(os.path.join(entry["directory"], re.search(r" -o (\S+)", entry["command"]).group(1)), build))
PY
}

index=0
pids=()
for config in "$@"; do
    dir="$out/$index"
    configure "$dir" "$config"
    targets=()
    [ -z "${ZANVOR_TIME_FOLDERS:-}" ] || mapfile -t targets < <(folder_objects "$dir")
    CCACHE_DISABLE=1 /usr/bin/time -f "%U %S %e" -o "$dir.time" cmake --build "$dir" -j "$jobs" -- "${targets[@]}" \
        > "$dir.log" 2>&1 &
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
