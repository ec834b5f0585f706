#!/usr/bin/env bash
# How even the units of a split are, and how much of their work is thrown
# away: three searches of tests/units/data/region17 (the whole board, the
# region tried whole, the region with ten fillings) are each split into about
# 1,000 units, every unit is run with GNU parallel (two at a time, in the
# list's order) and the results are merged. One line per search: the units,
# the median and 95th percentile of the iterations of the units that ran (a
# unit's CPU time is its iterations at the search's steady rate; the process
# start is left out), their ratio, and the share of all iterations run that
# the one search never reaches.
#
#   bash scripts/units-balance.sh [TILESMITH_UNITS [size|depth]]
#
# size (the default) cuts by estimate (--unit-iterations); depth cuts as
# earlier versions did (--units 1000), so that an older tilesmith-units can be
# measured the same way. 8 to 9 minutes a cut on this project's 2-core machine
# under a load of about 11 (other builds running).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
units=$(realpath "${1:-$root/build/tools/units/tilesmith-units}")
mode=${2:-size}
pieces=$root/tests/units/data/region17/zdroj.txt
command -v parallel > /dev/null || { echo "units-balance: GNU parallel is needed" >&2; exit 1; }
[[ -x $units ]] || { echo "units-balance: no program $units" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | inputs | target of the size cut (about 1,000 units)
searches=(
  "whole board|--first 5 15|2800"
  "region tried whole|--restrict --region 4 14 12 28 --gaps 0 0 2 2 --first 5 15|2500"
  "region, ten fillings|--restrict --region 4 14 12 28 --gaps 2 2 4 4 --first 5 15|1700"
)

echo "| search | cut | units | median | 95th percentile | ratio | thrown away |"
echo "|---|---|---|---|---|---|---|"
for s in "${searches[@]}"; do
  IFS='|' read -r name inputs target <<< "$s"
  w=$work/w
  rm -rf "$w"
  # shellcheck disable=SC2086  # the inputs are words
  if [[ $mode == size ]]; then
    "$units" split "$w" --pieces "$pieces" $inputs --unit-iterations "$target" > /dev/null
    cut="--unit-iterations $target"
  else
    "$units" split "$w" --pieces "$pieces" $inputs --units 1000 > /dev/null
    cut="--units 1000"
  fi
  "$units" list "$w" | parallel -j2 "$units" run {} > /dev/null
  merged=$("$units" merge "$w" --out "$work/out")
  ran=$(sed -n 's/.* after \([0-9]*\) iterations, as the one search.*/\1/p' <<< "$merged")
  beyond=$(sed -n 's/^\([0-9]*\) further iterations.*/\1/p' <<< "$merged")
  count=$(grep -c '^unit ' "$w/plan.txt")
  # The iterations of every unit that ran (not those left as not needed).
  grep -h '^result ' "$w"/units/*.result | awk '$2 != "unneeded" { print $3 }' | sort -n > "$work/sizes"
  awk -v name="$name" -v cut="$cut" -v units="$count" -v ran="$ran" -v beyond="$beyond" '
    { v[NR] = $1 }
    END {
      n = NR
      m = v[int((n + 1) / 2)]; p = v[int(0.95 * n + 0.999999)]
      printf "| %s | %s | %d (%d ran) | %d | %d | %.1f | %.1f %% |\n", name, cut, units, n, m, p,
             (m > 0 ? p / m : 0), 100 * beyond / (ran + beyond)
    }' "$work/sizes"
done
