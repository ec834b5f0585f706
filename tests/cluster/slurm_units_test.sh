#!/usr/bin/env bash
# The units of one search, run as a job array on a private one-node Slurm
# cluster (scripts/slurm-local.sh), merge into the single search's files.
# slurm_units_test.sh TILESMITH MAKER UNITS [SEED]; exit 77 (skipped) without root or Slurm.
set -euo pipefail

if (($(id -u) != 0)); then
  echo "SKIP: the local Slurm cluster needs root"
  exit 77
fi
for d in slurmctld slurmd munged sbatch; do
  command -v "$d" > /dev/null || { echo "SKIP: $d is not installed (scripts/install-deps.sh)"; exit 77; }
done

source "$(dirname "$0")/common.sh"
hold_daemons_lock "$@"
# Its own cluster, on ports of its own, so one started by hand is left alone.
# The folder is always the same: daemons left by a run killed at its timeout
# (which skips the trap) are stopped by the next run.
export TILESMITH_SLURM_DIR=/tmp/tilesmith-slurm-test TILESMITH_SLURM_PORT=16827 TILESMITH_UNITS=$units
unset SLURM_CONF
bash "$root/scripts/slurm-local.sh" stop > /dev/null
rm -rf "$TILESMITH_SLURM_DIR"
cleanup() {
  bash "$root/scripts/slurm-local.sh" stop || true
  rm -rf "$tmp" "$TILESMITH_SLURM_DIR"
}

make_puzzle_and_single_search
split_units
count=$("$units" list "$work" | wc -l)

bash "$root/scripts/slurm-local.sh" start || fail "the local cluster did not start"

# Tasks killed with SIGKILL at random moments are submitted again, and so
# are tasks that fail (every seventh unit here, each time), as many rounds as
# TILESMITH_REQUEUE asks; then the failed units are left and the script says
# so by its status. It finds the local cluster's conf by itself and shows its
# progress while it waits.
kill_seed=${4:-$RANDOM}
make_killable_units "$kill_seed"
"$units" list "$work" | awk 'NR % 7 == 1' > "$tmp/failing.txt"
failing=$(wc -l < "$tmp/failing.txt")
printf '#!/usr/bin/env bash\n[[ $1 == run ]] && grep -qxF "$2" %q && exit 3\nexec %q "$@"\n' \
  "$tmp/failing.txt" "$tmp/killable-units" > "$tmp/failing-units"
chmod +x "$tmp/failing-units"
started=$SECONDS
if TILESMITH_UNITS=$tmp/failing-units TILESMITH_REQUEUE=1 TILESMITH_PROGRESS_SECONDS=1 \
  bash "$root/scripts/slurm-units.sh" "$work" --time=10 > "$tmp/killed.log" 2>&1; then
  fail "slurm-units.sh succeeded with $failing unit(s) failing: $(cat "$tmp/killed.log")"
fi
rounds=$(grep -c "^slurm-units: round" "$tmp/killed.log")
((rounds == 2)) || fail "seed $kill_seed: $rounds round(s) with TILESMITH_REQUEUE=1: $(cat "$tmp/killed.log")"
[[ $("$units" list "$work") == "$(cat "$tmp/failing.txt")" ]] ||
  fail "seed $kill_seed: units left are not the failing ones: $("$units" list "$work")"
grep -q "unit(s) done, .* task(s) running" "$tmp/killed.log" || fail "no progress shown while waiting: $(cat "$tmp/killed.log")"

TILESMITH_UNITS=$tmp/killable-units bash "$root/scripts/slurm-units.sh" "$work" > "$tmp/last.log" 2>&1 ||
  { cat "$tmp/last.log" >&2; fail "seed $kill_seed: the last run failed"; }
took=$((SECONDS - started))
kills=$(wc -l < "$tmp/kills")
[[ -z $("$units" list "$work") ]] || fail "seed $kill_seed: units left after the job: $("$units" list "$work")"

"$units" merge "$work" --out "$out" || fail "merge failed"
compare_with_single

lists=("$work"/slurm/units-*.txt)
bash "$root/scripts/slurm-units.sh" "$work" > "$tmp/again.log" || fail "a second run with nothing left failed"
grep -q "no unit is left" "$tmp/again.log" || fail "a second run did not say no unit is left: $(cat "$tmp/again.log")"
again=("$work"/slurm/units-*.txt)
((${#again[@]} == ${#lists[@]})) || fail "a second run with nothing left submitted a job"
# Cut by size, a few of the twelve units run twice the target and are cut
# again: their parts are submitted in rounds of their own, which are no
# retries, so one call with no retry at all runs every unit.
cut_work="$tmp/cut units"
"$units" split "$cut_work" --pieces "$tmp/puzzle/zdroj.txt" "${search[@]}" --unit-iterations 20000 > /dev/null ||
  fail "the split by size failed"
TILESMITH_REQUEUE=0 bash "$root/scripts/slurm-units.sh" "$cut_work" > "$tmp/cut.log" 2>&1 ||
  { cat "$tmp/cut.log" >&2; fail "the units cut again were not all run"; }
grep -q "new unit(s) of units cut again" "$tmp/cut.log" || fail "no unit was cut again: $(cat "$tmp/cut.log")"
[[ -z $("$units" list "$cut_work") ]] || fail "units left of the cut by size: $("$units" list "$cut_work")"
out="$tmp/cut out"
"$units" merge "$cut_work" --out "$out" > /dev/null || fail "merge of the units cut again failed"
compare_with_single
echo "PASS: seed $kill_seed, $count units, $kills killed ($(paste -sd, "$tmp/kills")), $failing failing; ran in ${took}s; merged files equal the single search's"
