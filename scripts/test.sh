#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test inside a private network namespace with its own virtual display, so that
# nothing a test sends can leave this machine and no test needs a real screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" test

exec "$root/scripts/netns-run.sh" "$root/scripts/run-tests-inside.sh" "$@"
