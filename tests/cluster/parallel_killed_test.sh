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
echo "PASS: seed $kill_seed, $count units, $kills killed ($(paste -sd, "$tmp/kills")), $failed rerun; merged files equal the single search's"
