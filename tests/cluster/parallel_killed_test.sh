#!/usr/bin/env bash
# Units killed with SIGKILL at random moments under GNU parallel, then run
# again by `parallel --resume-failed` from the same job log, merge into the
# single search's files. parallel_killed_test.sh TILESMITH MAKER UNITS [SEED]
set -euo pipefail
source "$(dirname "$0")/common.sh"

command -v parallel > /dev/null || fail "GNU parallel is not installed"
kill_seed=${4:-$RANDOM}
make_puzzle_and_single_search
split_units
"$units" list "$work" > "$tmp/list"
count=$(wc -l < "$tmp/list")
make_killable_units "$kill_seed"

run_parallel() { parallel -j 2 --joblog "$tmp/joblog" "$@" "$tmp/killable-units" run {} < "$tmp/list"; }
failed_jobs() { awk 'NR > 1 && ($7 != 0 || $8 != 0)' "$tmp/joblog" | wc -l; }

run_parallel || true
kills=$(wc -l < "$tmp/kills")
failed=$(failed_jobs)
# Units of a few milliseconds may all end before their kill comes, or as it
# lands (no failure): then only the merge below is checked.
((failed <= kills)) || fail "seed $kill_seed: $failed failed job(s) for $kills kill(s): $(cat "$tmp/joblog")"
((failed >= 1)) || echo "NOTE: seed $kill_seed: every kill landed as its unit ended; nothing to resume"

run_parallel --resume-failed || fail "seed $kill_seed: the resumed run failed: $(tail -n "$failed" "$tmp/joblog")"
rerun=$(($(wc -l < "$tmp/joblog") - 1 - count))
((rerun == failed)) || fail "seed $kill_seed: --resume-failed ran $rerun job(s) for $failed failed"
[[ -z $("$units" list "$work") ]] || fail "seed $kill_seed: units left: $("$units" list "$work")"

"$units" merge "$work" --out "$out" > "$tmp/merge.log" || fail "seed $kill_seed: merge failed"
compare_with_single
killed_by_depth=$(paste -sd, "$tmp/kills")

# Cut by size: units that run twice the target are cut again, and a kill may
# land while one cuts. --resume-failed runs the killed ones again (one whose
# parts are in the plan by then ends at once, with status 0), and listing
# again until nothing is left runs the parts, each killed at most once too.
cut_work="$tmp/cut units"
"$units" split "$cut_work" --pieces "$tmp/puzzle/zdroj.txt" "${search[@]}" --unit-iterations 20000 > /dev/null ||
  fail "the split by size failed"
rm -rf "$tmp/killed"
make_killable_units "$kill_seed"
rounds=0
until [[ -z $("$units" list "$cut_work") ]]; do
  "$units" list "$cut_work" > "$tmp/cut-list"
  log="$tmp/cut-joblog-$rounds"
  parallel -j 2 --joblog "$log" "$tmp/killable-units" run {} < "$tmp/cut-list" >> "$tmp/cut.log" || true
  parallel -j 2 --joblog "$log" --resume-failed "$tmp/killable-units" run {} < "$tmp/cut-list" >> "$tmp/cut.log" ||
    fail "seed $kill_seed: round $rounds of the cut by size: the resumed run failed: $(cat "$log")"
  ((++rounds < 10)) || fail "seed $kill_seed: units still listed after $rounds rounds: $("$units" list "$cut_work")"
done
cuts=$(grep -c "its rest is cut again" "$tmp/cut.log" || true)
cut_kills=$(wc -l < "$tmp/kills")
further=$(grep -c "was split further" "$tmp/cut.log" || true)
out="$tmp/cut out"
"$units" merge "$cut_work" --out "$out" > /dev/null || fail "seed $kill_seed: merge of the units cut by size failed"
compare_with_single
echo "PASS: seed $kill_seed, $count units, $kills killed ($killed_by_depth), $failed rerun;" \
  "cut by size: $cut_kills killed, $cuts cut again ($further run again after their cut), $rounds rounds; merged files equal the single search's"
