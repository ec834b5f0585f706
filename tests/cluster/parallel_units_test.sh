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

# Cut by size, a few of the twelve units run twice the target and are cut
# again; listing again until nothing is left runs their parts too.
cut_work="$tmp/cut units"
"$units" split "$cut_work" --pieces "$tmp/puzzle/zdroj.txt" "${search[@]}" --unit-iterations 20000 > /dev/null ||
  fail "the split by size failed"
rounds=0
until [[ -z $("$units" list "$cut_work") ]]; do
  "$units" list "$cut_work" | parallel -j 2 "$units" run {} >> "$tmp/cut.log" || fail "parallel reported failed units"
  ((++rounds < 10)) || fail "units still listed after $rounds rounds: $("$units" list "$cut_work")"
done
cuts=$(grep -c "its rest is cut again" "$tmp/cut.log" || true)
((cuts > 0 && rounds > 1)) || fail "no unit was cut again ($rounds rounds): $(cat "$tmp/cut.log")"
out="$tmp/cut out"
"$units" merge "$cut_work" --out "$out" > /dev/null || fail "merge of the units cut again failed"
compare_with_single
echo "PASS: $count units, $ran run by parallel, merged files equal the single search's;" \
  "cut by size, $cuts unit(s) cut again, $rounds rounds"
