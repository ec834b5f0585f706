#!/usr/bin/env bash
# Runs the units of WORK that are not done yet as one Slurm job array and
# waits for it: slurm-units.sh WORK [sbatch options...]
# Task i runs `tilesmith-units run` on line i of WORK/slurm/units-TIME.txt.
# A task gets SIGTERM 60-120 s before its time limit (when it has one), so
# its unit checkpoints; running this again continues it. The program is
# $TILESMITH_UNITS, else tilesmith-units on PATH, else this repository's build.
set -euo pipefail

if (($# < 1)) || [[ $1 == -h || $1 == --help ]]; then
  echo "usage: $0 WORK [sbatch options...]" >&2
  exit 2
fi
work=$1; shift
[[ -d $work ]] || { echo "slurm-units: no such folder: $work" >&2; exit 2; }
work=$(cd "$work" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

if [[ -n ${TILESMITH_UNITS:-} ]]; then
  units=$TILESMITH_UNITS
elif command -v tilesmith-units > /dev/null; then
  units=$(command -v tilesmith-units)
else
  units=$here/../build/tools/units/tilesmith-units
fi
[[ -x $units ]] || { echo "slurm-units: cannot run $units (set TILESMITH_UNITS)" >&2; exit 2; }
case $units in /*) ;; *) units=$PWD/$units ;; esac

command -v sbatch > /dev/null || { echo "slurm-units: sbatch not found (apt-get install slurm-client)" >&2; exit 2; }
# The cluster of scripts/slurm-local.sh, when it runs and none is chosen.
if [[ -z ${SLURM_CONF:-} ]] && conf=$(bash "$here/slurm-local.sh" conf 2> /dev/null); then
  export SLURM_CONF=$conf
fi

mkdir -p "$work/slurm"
stamp=$(date +%Y%m%d-%H%M%S)-$$
list=$work/slurm/units-$stamp.txt
# Tasks start elsewhere: every path in the list is made absolute.
"$units" list "$work" | while IFS= read -r unit; do
  [[ -n $unit ]] || continue
  case $unit in /*) printf '%s\n' "$unit" ;; *) printf '%s\n' "$PWD/$unit" ;; esac
done > "$list"
count=$(wc -l < "$list")
if ((count == 0)); then
  rm -f "$list"
  echo "slurm-units: no unit is left in $work"
  exit 0
fi

# sbatch reads '%' in file names as a pattern; '%%' is a plain one.
out=${work//%/%%}/slurm/units-$stamp-%A_%a.out
echo "slurm-units: $count unit(s) listed in $list"
status=0
sbatch --wait --array="1-$count" --job-name=tilesmith-units --signal=B:TERM@60 \
  --chdir="$work" --output="$out" "$@" <<EOF || status=$?
#!/usr/bin/env bash
unit=\$(sed -n "\${SLURM_ARRAY_TASK_ID}p" $(printf '%q' "$list"))
[[ -n \$unit ]] || { echo "no line \$SLURM_ARRAY_TASK_ID in the unit list" >&2; exit 2; }
echo "unit \$unit on \$(hostname)"
# exec: the time limit's SIGTERM reaches the runner itself.
exec $(printf '%q' "$units") run "\$unit"
EOF

left=$("$units" list "$work" | wc -l)
"$units" status "$work" || true
echo "slurm-units: $((count - left < 0 ? 0 : count - left)) of the $count submitted unit(s) done; $left unit(s) left in $work"
if ((status != 0 || left != 0)); then
  echo "slurm-units: some tasks did not finish (sbatch status $status; outputs in $work/slurm/)." \
    "Run this again to continue them." >&2
  exit 1
fi
