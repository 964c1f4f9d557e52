#!/bin/sh
# Runs every fuzz target of the asan build from its seed corpus for a set time, a few at once,
# and prints per target the inputs run, the coverage reached and what was found.
#   tools/fuzz.sh [BUILD_DIR]     (default build/asan; `make fuzz` builds it first)
# FUZZ_SECONDS (default 300) is each target's time, FUZZ_JOBS (default 4) how many run at once,
# FUZZ_TARGETS a space-separated subset. New inputs a run finds go to BUILD_DIR/fuzz-corpus/<target>/
# (the shipped seeds stay as they are); crashes, leaks and timeouts go to BUILD_DIR/fuzz-findings/.
set -eu
build=${1:-build/asan}
seconds=${FUZZ_SECONDS:-300}
jobs=${FUZZ_JOBS:-4}
targets=${FUZZ_TARGETS:-$(ls fuzz/corpus)}
mkdir -p "$build/fuzz-corpus" "$build/fuzz-findings" "$build/fuzz-logs"

for t in $targets; do
  [ -x "$build/fuzz/$t" ] || { echo "missing $build/fuzz/$t: build the asan preset first" >&2; exit 2; }
done

dictionary() {
  case $1 in
    render_plist_fuzz) echo fuzz/dict/plist.dict ;;
    persistence_save_fuzz|persistence_save_level_fuzz) ;;
    persistence_*|ui_theme*) echo fuzz/dict/json.dict ;;
  esac
}

run_one() {
  t=$1
  mkdir -p "$build/fuzz-corpus/$t"
  dict=$(dictionary "$t")
  # Each input gets 25 s and 2 GB at most; a picture or save that asks for more is a finding.
  "$build/fuzz/$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$t-" ${dict:+-dict=$dict} \
    "$build/fuzz-corpus/$t" "fuzz/corpus/$t" > "$build/fuzz-logs/$t.log" 2>&1 || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-logs/$t.log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$build/fuzz-logs/$t.log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$build/fuzz-logs/$t.log" | tail -1 | cut -d' ' -f2)
  units=$(ls "$build/fuzz-corpus/$t" | wc -l)
  found=$(ls "$build/fuzz-findings" | grep -cE "^$t-(crash|leak|timeout|oom)-" || true)
  slow=$(ls "$build/fuzz-findings" | grep -c "^$t-slow-unit-" || true)
  printf '%-30s runs %-10s cov %-6s ft %-6s corpus %-5s findings %s (slow inputs %s)\n' \
    "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$units" "$found" "$slow"
}

[ -n "${FUZZ_ONE:-}" ] || echo "fuzzing $(echo "$targets" | wc -w) targets for $seconds s each, $jobs at a time"
# One target when called back by xargs below, which keeps `jobs` of them running.
if [ -n "${FUZZ_ONE:-}" ]; then
  run_one "$FUZZ_ONE"
  exit 0
fi
printf '%s\n' $targets | xargs -P "$jobs" -I{} env FUZZ_ONE={} "$0" "$build"
total=$(ls "$build/fuzz-findings" | grep -cE -- "-(crash|leak|timeout|oom)-" || true)
echo "findings in $build/fuzz-findings: $total"
[ "$total" -eq 0 ]
