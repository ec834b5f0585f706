#!/usr/bin/env bash
# Runs the units of WORK that are not done yet as one Slurm job array and
# waits for it: slurm-units.sh WORK [sbatch options...]
# Task i runs `tilesmith-units run` on line i of WORK/slurm/units-TIME.txt.
# A task gets SIGTERM 60-120 s before its time limit (when it has one), so
# its unit checkpoints; running this again continues it. Units left after a
# round (a task killed, failed or out of time) are submitted again, up to
# $TILESMITH_REQUEUE more rounds (default 2); Slurm itself requeues the tasks
# of a node that goes away. A unit that ran twice its split's target is cut
# again into new units in the plan: those are submitted in a round of their
# own, which is no retry. While it waits it prints the units done every
# $TILESMITH_PROGRESS_SECONDS (default 30). The program is $TILESMITH_UNITS,
# else tilesmith-units on PATH, else this repository's build.
set -euo pipefail

if (($# < 1)) || [[ $1 == -h || $1 == --help ]]; then
  echo "usage: $0 WORK [sbatch options...]" >&2
  exit 2
fi
work=$1; shift
[[ -d $work ]] || { echo "slurm-units: no such folder: $work" >&2; exit 2; }
work=$(cd "$work" && pwd)
# shellcheck source=units-program.sh
source "$(dirname "$0")/units-program.sh" slurm-units

command -v sbatch > /dev/null || { echo "slurm-units: sbatch not found (apt-get install slurm-client)" >&2; exit 2; }
# The cluster of scripts/slurm-local.sh, when it runs and none is chosen.
if [[ -z ${SLURM_CONF:-} ]] && conf=$(bash "$here/slurm-local.sh" conf 2> /dev/null); then
  export SLURM_CONF=$conf
fi

requeue=${TILESMITH_REQUEUE:-2}
progress=${TILESMITH_PROGRESS_SECONDS:-30}
[[ $requeue =~ ^[0-9]+$ ]] || { echo "slurm-units: TILESMITH_REQUEUE must be a count: $requeue" >&2; exit 2; }
[[ $progress =~ ^[1-9][0-9]*$ ]] || { echo "slurm-units: TILESMITH_PROGRESS_SECONDS must be a positive count: $progress" >&2; exit 2; }

mkdir -p "$work/slurm"
left() { "$units" list "$work" | wc -l; }

# submit ROUND [sbatch options...]: one job array over the units left; sets
# count and status, prints the units done while it waits.
submit() {
  local stamp out idfile job="" pid next
  stamp=$(date +%Y%m%d-%H%M%S)-$$-$1
  shift
  list=$work/slurm/units-$stamp.txt
  # Tasks start elsewhere: every path in the list is made absolute.
  "$units" list "$work" | while IFS= read -r unit; do
    [[ -n $unit ]] || continue
    case $unit in /*) printf '%s\n' "$unit" ;; *) printf '%s\n' "$PWD/$unit" ;; esac
  done > "$list"
  count=$(wc -l < "$list")
  status=0
  if ((count == 0)); then
    rm -f "$list"
    return 0
  fi
  lists+=("$list")
  # sbatch reads '%' in file names as a pattern; '%%' is a plain one.
  out=${work//%/%%}/slurm/units-$stamp-%A_%a.out
  idfile=$work/slurm/units-$stamp.job
  echo "slurm-units: $count unit(s) listed in $list"
  # --requeue: a task whose node fails starts again elsewhere.
  sbatch --parsable --wait --requeue --array="1-$count" --job-name=tilesmith-units \
    --signal=B:TERM@60 --chdir="$work" --output="$out" "$@" > "$idfile" <<EOF &
#!/usr/bin/env bash
unit=\$(sed -n "\${SLURM_ARRAY_TASK_ID}p" $(printf '%q' "$list"))
[[ -n \$unit ]] || { echo "no line \$SLURM_ARRAY_TASK_ID in the unit list" >&2; exit 2; }
echo "unit \$unit on \$(hostname)"
# exec: the time limit's SIGTERM reaches the runner itself.
exec $(printf '%q' "$units") run "\$unit"
EOF
  pid=$!
  next=$((SECONDS + progress))
  while kill -0 "$pid" 2> /dev/null; do
    sleep 1
    if ((SECONDS >= next)) && kill -0 "$pid" 2> /dev/null; then
      [[ -n $job ]] || job=$(head -n 1 "$idfile" 2> /dev/null | cut -d';' -f1)
      echo "slurm-units: job ${job:-?}: $((count - $(left))) of $count unit(s) done," \
        "$(squeue -h -r -j "${job:-0}" -t RUNNING -o %i 2> /dev/null | wc -l) task(s) running"
      next=$((SECONDS + progress))
    fi
  done
  wait "$pid" || status=$?
  rm -f "$idfile"
}

# The units of the last round's list that are listed still: not finished.
unfinished() { "$units" list "$work" | grep -cxFf "$list" || true; }

round=0 retry=0 lists=()
submit "$round" "$@"
if ((count == 0)); then
  echo "slurm-units: no unit is left in $work"
  exit 0
fi
while :; do
  remaining=$(left) failed=$(unfinished)
  echo "slurm-units: round $((round + 1)): $((count - failed)) of the $count submitted unit(s) done; $remaining left"
  ((remaining == 0)) && break
  round=$((round + 1))
  if ((failed == 0)); then
    echo "slurm-units: submitting the $remaining new unit(s) of units cut again"
  else
    ((retry == requeue)) && break
    retry=$((retry + 1))
    echo "slurm-units: submitting the $remaining unit(s) left again ($retry of $requeue)"
  fi
  submit "$round" "$@"
  ((count > 0)) || { remaining=0; break; }
done

"$units" status "$work" || true
total=$(sort -u "${lists[@]}" | wc -l)  # every unit submitted, parts of units cut again included
if ((remaining != 0)); then
  echo "slurm-units: some tasks did not finish (sbatch status $status; outputs in $work/slurm/);" \
    "$remaining of $total unit(s) left after $((round + 1)) round(s). Run this again to continue them." >&2
  exit 1
fi
# A task killed after its result was written fails the array, yet its unit is done.
((status == 0)) || echo "slurm-units: sbatch reported failed tasks (status $status), but every unit has its result"
echo "slurm-units: all $total unit(s) done"
