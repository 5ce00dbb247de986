#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one over its seeds. By default a fixed seed and a fixed
# number of runs keep the smoke run of the test suite repeatable; FUZZ_SECONDS runs a timed search instead.
# A target's own libFuzzer flags (a larger -max_len, say) sit one per line in tests/fuzz/<target>.options;
# the touch routing target turns the entropic schedule off, which costs it more than its scene does.
# A target whose inputs cost many milliseconds each (a whole scene, a script run) names a smaller number of
# smoke runs in tests/fuzz/<target>.runs, so no one target holds up the run.
# Targets run side by side; their verdicts print in name order once all have finished.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
CC=clang-16 CXX=clang++-16 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAPLINE_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
smoke_runs=20000
# Leaks inside system libraries are theirs; ours still fail the run.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
results=$(mktemp -d)
# Targets that stage files rewrite them on every input; on a RAM disk their fsyncs cost nothing.
scratch=${TMPDIR:-/tmp}
[[ -d /dev/shm && -w /dev/shm ]] && scratch=/dev/shm
trap 'rm -rf "$results"' EXIT

run_target() {
  local target=$1 name corpus work own=() started budget runs=$smoke_runs
  name=$(basename "$target")
  [[ -f "$root/tests/fuzz/$name.runs" ]] && runs=$(<"$root/tests/fuzz/$name.runs")
  if [[ -n "${FUZZ_SECONDS:-}" ]]; then
    budget="-max_total_time=$FUZZ_SECONDS"
  else
    budget="-seed=1 -runs=$runs"
  fi
  corpus="$root/tests/fuzz/corpus/${name%_fuzz}"
  [[ -f "$root/tests/fuzz/$name.options" ]] && mapfile -t own < "$root/tests/fuzz/$name.options"
  work=$(mktemp -d)
  [[ -d "$corpus" ]] && cp -r "$corpus"/. "$work"/
  started=$SECONDS
  # shellcheck disable=SC2086 # the budget is two flags
  if TMPDIR=$scratch "$target" $budget -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "${own[@]}" "$work" \
      >"$work.log" 2>&1; then
    echo "fuzz: $name ok ($((SECONDS - started)) s)" >"$results/$name.ok"
  else
    { echo "fuzz: $name FAILED"; tail -n 40 "$work.log"; } >"$results/$name.failed"
  fi
  rm -rf "$work" "$work.log"
}
# One target per core, as far as memory allows each its 2 GiB limit.
jobs=$(awk -v cores="$(nproc)" '/^MemAvailable:/ { n = int($2 / 2097152); print (n < 1 ? 1 : (n < cores ? n : cores)) }' /proc/meminfo)
export -f run_target
export root smoke_runs results scratch
# The slow targets (those with their own number of runs) start first, so the quick ones fill the cores
# around them instead of one slow target running alone at the end.
list_targets() {
  local target
  for target in "$build"/tests/fuzz/*_fuzz; do
    [[ -f "$root/tests/fuzz/$(basename "$target").runs" ]] && echo "$target"
  done
  for target in "$build"/tests/fuzz/*_fuzz; do
    [[ -f "$root/tests/fuzz/$(basename "$target").runs" ]] || echo "$target"
  done
}
list_targets | xargs -P "$jobs" -I{} bash -c 'run_target "$1"' _ {}
cat "$results"/*
! compgen -G "$results/*.failed" >/dev/null
