#!/bin/bash
# Runs every fuzz target of the fuzz build for SECONDS each, JOBS at a time (default 6), from its
# working corpus (build/fuzz/fuzz/corpus/<what>, kept between runs) and its committed seeds
# (fuzz/corpus/<what>). Writes each target's log to build/fuzz/fuzz-logs/ and what it finds to
# build/fuzz/findings/<what>/, then prints one line per target: executions, executions a second,
# coverage (edges and features), corpus size, peak memory and findings. Fails when any target
# stopped on a finding.
#   scripts/fuzz-run.sh 600      # make fuzz-long
#   scripts/fuzz-run.sh 60       # .ci/run
set -u
seconds=${1:?usage: fuzz-run.sh SECONDS [JOBS]}
jobs=${2:-6}
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/fuzz/fuzz
logs=$root/build/fuzz/fuzz-logs
findings=$root/build/fuzz/findings
mkdir -p "$logs"
targets=$(find "$build" -maxdepth 1 -type f -executable -name 'fuzz_*' 2>/dev/null | sort)
[ -n "$targets" ] || { echo "no fuzz targets in $build (run make fuzz)" >&2; exit 1; }

run_one() {
  local target=$1 name what
  name=$(basename "$target")
  what=${name#fuzz_*_}
  mkdir -p "$build/corpus/$what" "$findings/$what"
  local seeds=()
  [ -d "$root/fuzz/corpus/$what" ] && seeds=("$root/fuzz/corpus/$what")
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/$what/" "$build/corpus/$what" "${seeds[@]}" >"$logs/$name.log" 2>&1
  echo $? >"$logs/$name.exit"
}

running=0
for target in $targets; do
  run_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-24s %10s %8s %7s %7s %7s %8s %8s\n' target runs exec/s cov ft corpus peak-MB findings
for target in $targets; do
  name=$(basename "$target")
  what=${name#fuzz_*_}
  log=$logs/$name.log
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$')
  rate=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$')
  peak=$(grep -oE 'stat::peak_rss_mb: *[0-9]+' "$log" | grep -oE '[0-9]+$')
  cov=$(echo "$last" | grep -oE 'cov: [0-9]+' | grep -oE '[0-9]+')
  ft=$(echo "$last" | grep -oE 'ft: [0-9]+' | grep -oE '[0-9]+')
  corpus=$(ls "$build/corpus/$what" | wc -l)
  found=$(ls "$findings/$what" | wc -l)
  printf '%-24s %10s %8s %7s %7s %7s %8s %8s\n' "$name" "${runs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" \
    "$corpus" "${peak:-?}" "$found"
  if [ "$(cat "$logs/$name.exit")" != 0 ]; then
    echo "  $name stopped: see $log and $findings/$what/" >&2
    status=1
  fi
done
exit $status
