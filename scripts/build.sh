#!/usr/bin/env bash
# Configures and builds one flavour: "release" (the program) or "test" (sanitizers, tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
jobs=${ZANVOR_JOBS:-$(nproc)}

case "$flavour" in
    release) build="$root/build/release"; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANVOR_BUILD_TESTS=OFF) ;;
    test)    build="$root/build/test";    args=(-DCMAKE_BUILD_TYPE=Debug -DZANVOR_SANITIZE=ON -DZANVOR_BUILD_TESTS=ON) ;;
    bench)   build="$root/build/bench";   args=(-DCMAKE_BUILD_TYPE=Release -DZANVOR_BUILD_TESTS=ON -DZANVOR_BUILD_BENCHMARKS=ON) ;;
    *) echo "usage: build.sh release|test|bench" >&2; exit 2 ;;
esac

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/zanvor-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

cmake -S "$root" -B "$build" -G Ninja "${args[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
