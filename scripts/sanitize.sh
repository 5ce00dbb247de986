#!/usr/bin/env bash
# Builds the tests of the engine, storage, downloads, the server and the parsers with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan-subset/ and runs them, with the game's headless starts: a part
# of the sanitized suite small enough for the test command. The whole sanitized suite's command is in the
# README.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-asan-subset"
folders="engine;server;game/storage;game/downloads;game/net;game/chart;game/backup;headless"
cmake -S "$root" -B "$build" -G Ninja -DTAPLINE_SANITIZE=ON -DTAPLINE_TEST_FOLDERS="$folders" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tapline_tests
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
