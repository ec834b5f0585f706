#!/usr/bin/env bash
# Fuzzes every reader: builds the libFuzzer targets of fuzz/ in build-fuzz
# (clang, ASan + UBSan), replays each target's committed corpus, then runs
# each target for SECONDS (default 60) from a private copy of its corpus,
# as many targets at a time as there are cores (FUZZ_JOBS to change it).
# FUZZ_BUILD=DIR uses a build folder configured with TILESMITH_FUZZ=ON instead.
# Exits non-zero on any crash, sanitizer report, leak or timeout, except one
# recorded in fuzz/found/<target>/ (kept there until the reader is fixed).
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds=${1:-60}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh

if [ -n "${FUZZ_BUILD:-}" ]; then
  # A build folder configured with TILESMITH_FUZZ=ON already (scripts/test.sh's).
  build=$(cd "$FUZZ_BUILD" && pwd)
  grep -q '^TILESMITH_FUZZ:BOOL=ON$' "$build/CMakeCache.txt" \
    || { echo "scripts/fuzz.sh: $FUZZ_BUILD is not configured with -DTILESMITH_FUZZ=ON" >&2; exit 2; }
else
  build=$root/build-fuzz
  # cmake drops a cache made with another compiler, and the options given with it.
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*=.*clang++-14$' "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTILESMITH_FUZZ=ON -DTILESMITH_TESTS=OFF -DTILESMITH_GUI=OFF -DTILESMITH_BENCHMARKS=OFF \
    > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
fi
cmake --build "$build" --target fuzz_targets -j "$(nproc)"

# Working corpora and the targets' own folders ($TMPDIR), in memory when we can.
scratch=$(mktemp -d "$([ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/tilesmith-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
# What this run finds, kept for a look afterwards.
findings=$build/findings
rm -rf "$findings"
mkdir -p "$scratch/corpus"

common=(-timeout=10 -rss_limit_mb=2048 -detect_leaks=1 -close_fd_mask=3)

# What a failure was, without line numbers, so that a recorded one is still
# recognised after the file around it changes: "file: kind" for undefined
# behaviour, else the sanitizer's or libFuzzer's summary without folders.
failure_key() {
  local ub
  ub=$(grep -m1 'runtime error: ' "$1" |
       sed -E 's#^([^ ]*/)?([^/ :]+):[0-9]+:[0-9]+: runtime error: ([^:]*).*#\2: \3#' || true)
  if [ -n "$ub" ]; then echo "$ub"; return; fi
  grep -m1 '^SUMMARY: ' "$1" | sed -E 's/^SUMMARY: //; s/ in .*$//; s#[^ ]*/##g; s/:[0-9]+(:[0-9]+)?//g' || true
}

is_known() {  # target key
  local f
  for f in "$root/fuzz/found/$1"/*.summary; do
    [ -f "$f" ] && [ "$(cat "$f")" = "$2" ] && return 0
  done
  return 1
}

replay_corpus() {  # target
  local t=$1 log=$scratch/$1.replay.log
  mkdir -p "$findings/$t"
  "$build/fuzz/$t" -runs=0 "${common[@]}" -artifact_prefix="$findings/$t/" "$root/fuzz/corpus/$t" > "$log" 2>&1 && return
  echo "$t: the committed corpus fails: $(failure_key "$log")"
  tail -40 "$log"
  return 1
}

# The recorded inputs still failing as recorded; a note when one no longer does.
replay_found() {  # target
  local t=$1 input log=$scratch/$1.found.log
  for input in "$root/fuzz/found/$t"/*; do
    [ -f "$input.summary" ] || continue
    if "$build/fuzz/$t" "${common[@]}" "$input" > "$log" 2>&1; then
      echo "NOTE: ${input#"$root"/} passes now: move it into fuzz/corpus/$t/ and drop its .summary"
    elif [ "$(failure_key "$log")" != "$(cat "$input.summary")" ]; then
      echo "NOTE: ${input#"$root"/} fails differently now: $(failure_key "$log")"
    fi
  done
}

# Fuzzes one target for $seconds. A recorded failure restarts the fuzzer on
# the corpus grown so far; anything else ends the target's run as a finding.
fuzz_target() {  # target
  local t=$1 work=$scratch/corpus/$1 jobdir=$scratch/job/$1 dict=$scratch/$1.dict
  local start=$SECONDS left=$seconds runs=0 known=0 cov=0 ft=0 status=ok log key rc
  cp -r "$root/fuzz/corpus/$t" "$work"
  mkdir -p "$jobdir"
  cat "$root/fuzz/dict/common.dict" $( [ -f "$root/fuzz/dict/$t.dict" ] && echo "$root/fuzz/dict/$t.dict") > "$dict"
  log=$jobdir/fuzz-0.log  # where -jobs puts the fuzzer's output
  while ((left > 0)); do
    rc=0
    (cd "$jobdir" && "$build/fuzz/$t" "${common[@]}" -jobs=1 -max_total_time="$left" -print_final_stats=1 \
       -dict="$dict" -artifact_prefix="$findings/$t/" "$work" > /dev/null 2>&1) || rc=$?
    [ -f "$log" ] || { status="FAILED to start (exit status $rc)"; break; }
    runs=$((runs + $(awk '/stat::number_of_executed_units/ {n = $2} END {print n + 0}' "$log")))
    read -r cov ft < <(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 | awk '{print $2, $4}') || true
    ((rc == 0)) && break
    key=$(failure_key "$log")
    if ! is_known "$t" "$key"; then
      cp "$log" "$findings/$t/fuzz.log"
      status="FINDING: ${key:-exit status $rc} ($(grep -m1 -oE 'Test unit written to .*' "$log" | sed 's/Test unit written to //'))"
      break
    fi
    known=$((known + 1))
    left=$((seconds - (SECONDS - start)))
  done
  ((known > 0)) && [ "$status" = ok ] && status="ok, recorded failure hit $known times"
  printf '%-18s %9d runs %5d s  cov %5s ft %6s  %s\n' "$t" "$runs" $((SECONDS - start)) "${cov:-0}" "${ft:-0}" "$status"
  [[ $status == ok* ]]
}

mapfile -t targets < <(cd "$root/fuzz/corpus" && ls -d */ | tr -d /)
failed=0
for t in "${targets[@]}"; do
  replay_corpus "$t" || failed=1
  replay_found "$t"
done
# The targets run side by side, one a core: each still gets its full time.
parallel_jobs=${FUZZ_JOBS:-$(nproc)}
echo "Fuzzing each target for $seconds s, $parallel_jobs at a time:"
for t in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= parallel_jobs)); do wait -n || true; done
  { fuzz_target "$t" > "$scratch/$t.line" && echo 0 > "$scratch/$t.status" || echo 1 > "$scratch/$t.status"; } &
done
wait
for t in "${targets[@]}"; do
  cat "$scratch/$t.line"
  [ "$(cat "$scratch/$t.status" 2>/dev/null)" = 0 ] || failed=1
done
((failed == 0)) || echo "Findings are in $findings (minimise one with: TARGET -minimize_crash=1 -runs=10000 INPUT)"
exit "$failed"
