#!/usr/bin/env bash
# Builds, seeds and starts the reference game server: HTTPS on 127.0.0.1 (a free port unless --port N),
# its database, certificate and the game's deployment settings in --data DIR (default build/server-data).
# --postgres CONNECTION keeps every table on a PostgreSQL server (a libpq connection text; its password
# belongs in libpq's password file). Builds in BUILD_DIR (default build) as BUILD_TYPE (default
# RelWithDebInfo). Prints its address; stops on Ctrl-C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=0
data="$root/build/server-data"
boards=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --data) data=${2:?--data needs a folder}; shift 2 ;;
    --postgres) boards=(--postgres "${2:?--postgres needs a connection text}"); shift 2 ;;
    *) echo "usage: $0 [--port N] [--data DIR] [--postgres CONNECTION]" >&2; exit 2 ;;
  esac
done
"$root/scripts/setup.sh"
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
# The build talks on stderr, so the address is the one line on stdout.
cmake --build "$build" -j "$(nproc)" --target tapline_server >&2
exec "$build/server/tapline_server" --port "$port" --data "$data" --seed "$root/server/seed" \
  --base-settings "$root/deploy/settings.json" "${boards[@]}"
