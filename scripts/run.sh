#!/usr/bin/env bash
# Sets up, builds and runs the game: a window where a display exists, otherwise a headless run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "$root/build/app/tapline" "$@"
