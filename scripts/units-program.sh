# Sourced by the scripts that run work units: sets units to the absolute path
# of tilesmith-units ($TILESMITH_UNITS, else the PATH's, else this
# repository's build), or exits with 2 naming the script ($1) that needs it.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ -n ${TILESMITH_UNITS:-} ]]; then
  units=$TILESMITH_UNITS
elif command -v tilesmith-units > /dev/null; then
  units=$(command -v tilesmith-units)
else
  units=$here/../build/tools/units/tilesmith-units
fi
[[ -x $units ]] || { echo "$1: cannot run $units (set TILESMITH_UNITS)" >&2; exit 2; }
case $units in /*) ;; *) units=$PWD/$units ;; esac
