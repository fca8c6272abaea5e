#!/usr/bin/env bash
# Compiles sources one by one for syntax only, without unity batches and without precompiled
# headers: a file that leans on what an earlier file of its batch or the precompiled header
# brought in fails here, while the normal build hides it. Far cheaper than a full build without
# batches (no code generation, no sanitizers).
#   scripts/check-includes.sh            every source
#   scripts/check-includes.sh REV        the sources and headers changed since REV (headers through
#                                        the sources of their folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/includes"
jobs=${ZANVOR_JOBS:-$(nproc)}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZANVOR_BUILD_TESTS=ON -DZANVOR_UNITY_BUILD=OFF \
    -DZANVOR_PRECOMPILED_HEADERS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null

changed=()
if [ $# -gt 0 ]; then
    mapfile -t changed < <(git -C "$root" diff --name-only "$1" -- '*.cpp' '*.h')
    [ ${#changed[@]} -gt 0 ] || { echo "nothing changed since $1"; exit 0; }
fi

python3 - "$build" "$root" "${changed[@]}" <<'PY' > "$build/commands.txt"
import json, os, shlex, sys
build, root, changed = sys.argv[1], sys.argv[2], sys.argv[3:]
folders = {os.path.dirname(c) for c in changed if c.endswith(".h")}
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    source = os.path.relpath(entry["file"], root)
    if source.startswith(("..", "build/")) or "/usr/share/juce" in entry["file"]:
        continue
    if changed and source not in changed and os.path.dirname(source) not in folders:
        continue
    args = shlex.split(entry["command"])
    # The compiler itself, without the cache launcher in front of it.
    args = args[next(i for i, a in enumerate(args) if a.endswith(("c++", "g++", "clang++"))):]
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in ("-o", "-MT", "-MF"):
            skip = True
        elif a != "-MD" and not a.startswith("-fsanitize"):
            kept.append(a)
    args = kept + ["-fsyntax-only"]
    print(shlex.quote(entry["directory"]) + "\t" + " ".join(shlex.quote(a) for a in args))
PY

count=$(wc -l < "$build/commands.txt")
echo "checking $count sources"
failed=0
while IFS=$'\t' read -r dir command; do
    printf '%s\0%s\0' "$dir" "$command"
done < "$build/commands.txt" | xargs -0 -n 2 -P "$jobs" sh -c 'cd "$1" && eval "$2" || { echo "FAILED: $2" | grep -o "[^ ]*\.cpp\$"; exit 1; }' _ || failed=1
[ $failed -eq 0 ] && echo "every source compiles on its own" || { echo "some sources do not compile on their own" >&2; exit 1; }
