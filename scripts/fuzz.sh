#!/usr/bin/env bash
# Runs every fuzz target (or those named) for a time budget each, under AddressSanitizer and
# UndefinedBehaviorSanitizer, and prints what each found.
#   scripts/fuzz.sh [seconds-per-target] [target...]
# Seeds are written by the program itself into build/fuzz/seeds/<target>; the growing corpus is kept
# in build/fuzz/corpus/<target>; crashes, hangs (30 s) and round-trip differences land in
# build/fuzz/artifacts/<target>/. Copy an input that broke a reader, once fixed, into
# tests/fuzz/regressions/<target>/ so the normal test suite replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
shift || true
parallel=${ZANVOR_FUZZ_PARALLEL:-4}

"$root/scripts/install-deps.sh" clang libclang-rt-14-dev
"$root/scripts/build.sh" fuzz
fuzz="$root/build/fuzz/tests/fuzz/zanvor_fuzz"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(xml project library settings identity header attributes zip fir address protocol records parameters presets
             firmware package recovery luadriver codec luascript schematic awlist tolvenframe controls panels udpframing
             dantestatus dantenetwork quarvineframe tolvenservice quarvineservice quarvinedsp quarvinedesign panelpages genericframing luadriverscript httpreply kelbrandor devicelist
             luaappparameters versionfile firmwarelist templatelist
             legacyzp ip232reply thirdpartyreply serialline tcpframing tolvencontrol paneldesigns scriptfile)
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_target() {
    local target=$1 work="$root/build/fuzz"
    local seeds="$work/seeds/$target" corpus="$work/corpus/$target" artifacts="$work/artifacts/$target"
    mkdir -p "$seeds" "$corpus" "$artifacts" "$root/tests/fuzz/regressions/$target"
    ZANVOR_FUZZ_TARGET=$target ZANVOR_FUZZ_SEEDS=$seeds "$fuzz" >/dev/null 2>&1
    # -fork keeps going after a finding, so one run reports everything it finds in its budget.
    ZANVOR_FUZZ_TARGET=$target "$fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -malloc_limit_mb=1024 -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -artifact_prefix="$artifacts/" "$corpus" "$seeds" "$root/tests/fuzz/regressions/$target" \
        >"$work/$target.log" 2>&1 || true
    local found
    found=$(find "$artifacts" -type f | wc -l)
    printf '%-11s %5ss  corpus %5s files  findings %s  (%s)\n' "$target" "$seconds" \
        "$(find "$corpus" -type f | wc -l)" "$found" "$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -1)"
}

running=0
for target in "${targets[@]}"; do
    run_target "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait
