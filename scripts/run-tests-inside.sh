#!/usr/bin/env bash
# Inside the test namespace: runs ctest on a virtual display of its own. Sanitizer reports fail the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}

cd "$root/build/test"
exec "$root/scripts/own-display.sh" ctest --output-on-failure -j "${ZANVOR_JOBS:-$(nproc)}" "$@"
