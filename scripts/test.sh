#!/usr/bin/env bash
# Sets up, builds and runs every test: a short run of each fuzz target over its seeds, then the suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
"$root/scripts/fuzz.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
