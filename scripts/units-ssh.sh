#!/usr/bin/env bash
# Runs the units of WORK that are not done yet on hosts that do not share the
# folder: units-ssh.sh WORK HOSTFILE [parallel options...]
# HOSTFILE holds one sshlogin a line as GNU parallel's --sshloginfile reads
# it ("4/user@host" runs 4 units at once there; ":" is this machine). For
# each unit, parallel copies WORK/plan.txt, WORK/zdroj.txt, the unit file and
# its checkpoint if any (rsync over ssh) into a folder of its own under the
# host's ~/.parallel/tmp, runs `tilesmith-units run units/NAME.unit` there,
# brings back NAME.result (or the checkpoint of a stopped run) into
# WORK/units and removes the folder. Hosts need ssh without a password, perl
# and rsync, and the program at the same path: $TILESMITH_UNITS, else
# tilesmith-units on PATH, else this repository's build. Units left (a host
# lost, a unit stopped) are run by running this again; then merge. A unit
# runs to its end here (run --to-end): cutting it again would change the
# plan, which stays behind on this machine.
set -euo pipefail

if (($# < 2)) || [[ $1 == -h || $1 == --help ]]; then
  echo "usage: $0 WORK HOSTFILE [parallel options...]" >&2
  exit 2
fi
work=$1 hosts=$2; shift 2
[[ -d $work ]] || { echo "units-ssh: no such folder: $work" >&2; exit 2; }
[[ -f $work/plan.txt && -d $work/units ]] || { echo "units-ssh: $work holds no split (plan.txt, units/)" >&2; exit 2; }
[[ -r $hosts ]] || { echo "units-ssh: cannot read the host file $hosts" >&2; exit 2; }
work=$(cd "$work" && pwd)
hosts=$(cd "$(dirname "$hosts")" && pwd)/$(basename "$hosts")
# shellcheck source=units-program.sh
source "$(dirname "$0")/units-program.sh" units-ssh
for c in parallel rsync; do
  command -v "$c" > /dev/null || { echo "units-ssh: $c not found (apt-get install parallel rsync)" >&2; exit 2; }
done

# Paths relative to WORK, as the copies on a host lie relative to its folder.
cd "$work"
mkdir -p ssh
stamp=$(date +%Y%m%d-%H%M%S)-$$
list=ssh/units-$stamp.txt
"$units" list . | while IFS= read -r unit; do
  [[ -n $unit ]] && printf 'units/%s\n' "${unit##*/}"
done > "$list"
count=$(wc -l < "$list")
if ((count == 0)); then
  rm -f "$list"
  echo "units-ssh: no unit is left in $work"
  exit 0
fi
echo "units-ssh: $count unit(s) listed in $work/$list; job log $work/ssh/joblog-$stamp"

# The checkpoint goes along only when there is one; a missing file would
# make rsync fail the job. {= =} is evaluated here, before the transfer.
status=0
parallel --sshloginfile "$hosts" --workdir ... --joblog "ssh/joblog-$stamp" \
  --transferfile plan.txt --transferfile zdroj.txt --transferfile {} \
  --transferfile '{= s/\.unit$/.checkpoint/; $_ = "plan.txt" unless -e $_ =}' \
  --return '{.}.result' --return '{.}.checkpoint' --cleanup \
  "$@" "$units" run --to-end {} < "$list" || status=$?

left=$("$units" list . | wc -l)
"$units" status . || true
echo "units-ssh: $((count - left < 0 ? 0 : count - left)) of the $count listed unit(s) done; $left unit(s) left in $work"
if ((left != 0)); then
  echo "units-ssh: some units did not finish (parallel status $status; job log $work/ssh/joblog-$stamp)." \
    "Run this again to continue them." >&2
  exit 1
fi
