#!/usr/bin/env bash
# Compares loading and saving a synthetic project with outside programs on the same bytes, as whole
# processes side by side, PAIRS times (7 by default), and prints the medians:
#   load: `zanvor_project_tool load` against `xmllint --noout` (wall time, processor time and peak
#         resident memory);
#   save: the save step of `zanvor_project_tool save` (written, flushed to disk and renamed into
#         place) against `cp` followed by `sync` of the copy;
# first on the synthetic project of MEGABYTES MB, then on one of 300 devices of 40 blocks whose
# every name is written with entities. The load average is printed before and after each.
# Needs the bench flavour (scripts/build.sh bench).
#   scripts/project-speed.sh [MEGABYTES [PAIRS]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
megabytes=${1:-20}
pairs=${2:-7}
tool="$root/build/bench/tests/benchmarks/zanvor_project_tool"
[ -x "$tool" ] || { echo "build the bench flavour first: scripts/build.sh bench" >&2; exit 2; }

work=$(mktemp -d "$root/build/project-speed.XXXXXX")
trap 'rm -rf "$work"' EXIT

milliseconds() { echo $(( $(date +%s%N) / 1000000 )); }
measured() { # command... -> "wall_ms peak_kB cpu_ms" of the whole process
    /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" > "$work/out"
    awk '{ printf "%d %d %d\n", $1 * 1000, $2, ($3 + $4) * 1000 }' "$work/time"
}

# compare TITLE PROJECT: PAIRS pairs on the project, then the medians.
compare() {
    local title=$1 project=$2 pair
    local bytes results="$work/results"
    bytes=$(stat -c %s "$project")
    : > "$results"
    echo "$title (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
    for ((pair = 1; pair <= pairs; ++pair)); do
        read -r loadMs loadKB loadCpu < <(measured "$tool" load "$project")
        read -r lintMs lintKB lintCpu < <(measured xmllint --noout "$project")

        rm -f "$work/saved.pjxml" "$work/copied.pjxml"
        "$tool" save "$project" "$work/saved.pjxml" > "$work/out"
        saveMs=$(awk '$1 == "save_ms" { print $2 }' "$work/out")
        start=$(milliseconds)
        cp "$project" "$work/copied.pjxml" && sync "$work/copied.pjxml"
        copyMs=$(( $(milliseconds) - start ))
        cmp -s "$project" "$work/saved.pjxml" || { echo "the save changed the bytes" >&2; exit 1; }

        echo "$loadMs $lintMs $loadKB $lintKB $saveMs $copyMs $loadCpu $lintCpu" >> "$results"
        echo "pair $pair: load $loadMs ms (${loadKB} kB peak), xmllint $lintMs ms (${lintKB} kB); save $saveMs ms, cp+sync $copyMs ms"
    done

    python3 - "$results" "$bytes" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
size = int(sys.argv[2])
col = lambda i: [r[i] for r in rows]
med = statistics.median
print(f"file: {size / 1e6:.1f} MB ({size} bytes), {len(rows)} pairs, medians:")
print(f"load    {med(col(0)):7.0f} ms   xmllint --noout {med(col(1)):7.0f} ms   ratio {med([r[0] / r[1] for r in rows]):.2f}"
      f" (range {min(r[0] / r[1] for r in rows):.2f}-{max(r[0] / r[1] for r in rows):.2f})")
print(f"load cpu{med(col(6)):7.0f} ms   xmllint --noout {med(col(7)):7.0f} ms   ratio {med([r[6] / max(r[7], 1) for r in rows]):.2f} (user + system)")
print(f"peak    {med(col(2)) / 1024:7.1f} MB   xmllint --noout {med(col(3)) / 1024:7.1f} MB   load peak / file {med(col(2)) * 1024 / size:.2f}")
print(f"save    {med(col(4)):7.0f} ms   cp + sync       {med(col(5)):7.0f} ms   ratio {med([r[4] / max(r[5], 1) for r in rows]):.2f}"
      f" (range {min(r[4] / max(r[5], 1) for r in rows):.2f}-{max(r[4] / max(r[5], 1) for r in rows):.2f})")
PY
    echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
}

"$tool" generate "$megabytes" "$work/project.pjxml" > /dev/null
compare "synthetic project of $megabytes MB" "$work/project.pjxml"
"$tool" escaped 300 40 "$work/escaped.pjxml" > /dev/null
compare "300 devices of 40 blocks, every name escaped" "$work/escaped.pjxml"
