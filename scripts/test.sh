#!/usr/bin/env bash
# Sets up, builds and runs every test: a short run of each fuzz target over its seeds, the suite, then the
# tests of the engine, storage, downloads, the server and the parsers again under the sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
"$root/scripts/fuzz.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
"$root/scripts/sanitize.sh"
