#!/usr/bin/env bash
# The units of one search, run by GNU parallel two at a time, merge into the
# single search's files; a rerun with --resume runs nothing again.
# parallel_units_test.sh TILESMITH MAKER UNITS
set -euo pipefail
source "$(dirname "$0")/common.sh"

command -v parallel > /dev/null || fail "GNU parallel is not installed"
make_puzzle_and_single_search
split_units
"$units" list "$work" > "$tmp/list"
count=$(wc -l < "$tmp/list")

# One unit done by hand: merge must refuse while others are missing, and
# parallel must then run only the rest.
"$units" run "$(head -n 1 "$tmp/list")" || fail "running the first unit failed"
if "$units" merge "$work" --out "$out" > "$tmp/merge.err" 2>&1; then
  fail "merge succeeded with $((count - 1)) unit(s) not run"
fi
[[ -s $tmp/merge.err ]] || fail "merge refused without saying why"

run_parallel() { parallel -j 2 --joblog "$work/joblog" "$@" "$units" run {}; }
"$units" list "$work" | run_parallel || fail "parallel reported failed units"
ran=$(($(wc -l < "$work/joblog") - 1))
((ran == count - 1)) || fail "parallel ran $ran unit(s), expected $((count - 1))"
awk 'NR > 1 && $7 != 0 { bad = 1 } END { exit bad }' "$work/joblog" || fail "a unit exited non-zero: $(cat "$work/joblog")"
[[ -z $("$units" list "$work") ]] || fail "units left after the run: $("$units" list "$work")"

"$units" merge "$work" --out "$out" || fail "merge failed"
compare_with_single

# Resuming from the joblog skips every unit it records as run, even when
# they are listed again.
"$units" list "$work" | run_parallel --resume || fail "the resumed run failed"
tail -n +2 "$tmp/list" | run_parallel --resume || fail "the resumed run of the old list failed"
after=$(($(wc -l < "$work/joblog") - 1))
((after == ran)) || fail "the resumed runs ran $((after - ran)) unit(s) again"
echo "PASS: $count units, $ran run by parallel, merged files equal the single search's"
