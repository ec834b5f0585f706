#!/usr/bin/env bash
# The units of one search, run as a job array on a private one-node Slurm
# cluster (scripts/slurm-local.sh), merge into the single search's files.
# slurm_units_test.sh TILESMITH MAKER UNITS; exit 77 (skipped) without root or Slurm.
set -euo pipefail

if (($(id -u) != 0)); then
  echo "SKIP: the local Slurm cluster needs root"
  exit 77
fi
for d in slurmctld slurmd munged sbatch; do
  command -v "$d" > /dev/null || { echo "SKIP: $d is not installed (scripts/install-deps.sh)"; exit 77; }
done

source "$(dirname "$0")/common.sh"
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

# Tasks that fail leave their units to the next run, and the script says so
# by its status.
printf '#!/usr/bin/env bash\n[[ $1 == run ]] && exit 3\nexec %q "$@"\n' "$units" > "$tmp/failing-units"
chmod +x "$tmp/failing-units"
if TILESMITH_UNITS=$tmp/failing-units bash "$root/scripts/slurm-units.sh" "$work"; then
  fail "slurm-units.sh succeeded with every task failing"
fi
(($("$units" list "$work" | wc -l) == count)) || fail "failed tasks did not leave their units"

# slurm-units.sh finds the local cluster's conf by itself.
bash "$root/scripts/slurm-units.sh" "$work" --time=10 || fail "slurm-units.sh failed"
[[ -z $("$units" list "$work") ]] || fail "units left after the job: $("$units" list "$work")"
outputs=("$work"/slurm/units-*.out)
((${#outputs[@]} == 2 * count)) || fail "${#outputs[@]} task outputs for two runs of $count units"

"$units" merge "$work" --out "$out" || fail "merge failed"
compare_with_single

lists=("$work"/slurm/units-*.txt)
bash "$root/scripts/slurm-units.sh" "$work" > "$tmp/again.log" || fail "a second run with nothing left failed"
grep -q "no unit is left" "$tmp/again.log" || fail "a second run did not say no unit is left: $(cat "$tmp/again.log")"
again=("$work"/slurm/units-*.txt)
((${#again[@]} == ${#lists[@]})) || fail "a second run with nothing left submitted a job"
echo "PASS: $count units run as one job array, merged files equal the single search's"
