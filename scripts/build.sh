#!/usr/bin/env bash
# Configures and builds one flavour: "release" (the program), "test" (sanitizers, tests), "bench"
# (benchmarks), "fuzz" (the libFuzzer binary, built with clang; see scripts/fuzz.sh) or "tsan" (the
# tests with ThreadSanitizer, for threaded code; not part of CI).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
jobs=${ZANVOR_JOBS:-$(nproc)}

case "$flavour" in
    release) build="$root/build/release"; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANVOR_BUILD_TESTS=OFF) ;;
    test)    build="$root/build/test";    args=(-DCMAKE_BUILD_TYPE=Debug -DZANVOR_SANITIZE=ON -DZANVOR_BUILD_TESTS=ON -DZANVOR_WARNINGS_AS_ERRORS=ON) ;;
    bench)   build="$root/build/bench";   args=(-DCMAKE_BUILD_TYPE=Release -DZANVOR_BUILD_TESTS=ON -DZANVOR_BUILD_BENCHMARKS=ON) ;;
    fuzz)    build="$root/build/fuzz";    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANVOR_SANITIZE=ON -DZANVOR_BUILD_TESTS=OFF
                                               -DZANVOR_BUILD_FUZZERS=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    tsan)    build="$root/build/tsan";    args=(-DCMAKE_BUILD_TYPE=Debug -DZANVOR_SANITIZE_THREAD=ON -DZANVOR_BUILD_TESTS=ON
                                               -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_C_FLAGS=-O1) ;;
    *) echo "usage: build.sh release|test|bench|fuzz|tsan" >&2; exit 2 ;;
esac

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/zanvor-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

cmake -S "$root" -B "$build" -G Ninja "${args[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
