#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one over its seeds. By default a fixed seed and a fixed
# number of runs keep the smoke run of the test suite repeatable; FUZZ_SECONDS runs a timed search instead.
# A target's own libFuzzer flags (a larger -max_len, say) sit one per line in tests/fuzz/<target>.options.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
CC=clang-16 CXX=clang++-16 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAPLINE_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
if [[ -n "${FUZZ_SECONDS:-}" ]]; then
  budget=(-max_total_time="$FUZZ_SECONDS")
else
  budget=(-seed=1 -runs=20000)
fi
# Leaks inside system libraries are theirs; ours still fail the run.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
for target in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$root/tests/fuzz/corpus/${name%_fuzz}"
  own=()
  [[ -f "$root/tests/fuzz/$name.options" ]] && mapfile -t own < "$root/tests/fuzz/$name.options"
  work=$(mktemp -d)
  [[ -d "$corpus" ]] && cp -r "$corpus"/. "$work"/
  if "$target" "${budget[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "${own[@]}" "$work" \
      >"$work.log" 2>&1; then
    echo "fuzz: $name ok"
  else
    echo "fuzz: $name FAILED"; tail -n 40 "$work.log"; status=1
  fi
  rm -rf "$work" "$work.log"
done
exit $status
