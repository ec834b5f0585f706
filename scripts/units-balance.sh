#!/usr/bin/env bash
# How even the units of a split are, and how much of their work is thrown
# away, on puzzles of three kinds made by tilesmith-maker (tests/units/data/
# README.md): a grown puzzle searched over the whole board (grown23, 41.2
# million iterations), a grown region searched restricted with ten fillings
# (region17, 604 thousand) and a cut with half the cells halves searched over
# the whole board (cut20, 1.25 million). Each search is split into about 1,000
# units, every unit is run with GNU parallel (two at a time, in the list's
# order; a unit that runs twice the target is cut again, and the units are
# listed and run again until none is left) and the results are merged. One
# line per search: the units, the median and 95th percentile of the
# iterations of the units that ran (a unit's CPU time is its iterations at
# the search's steady rate; the process start is left out; a unit cut again
# counts once, with the iterations it ran before it was cut), their
# ratio, the share of all iterations run, the splitter's own included, that
# the one search never reaches, and how many units were cut again.
#
#   bash scripts/units-balance.sh [TILESMITH_UNITS [size|depth [KIND...]]]
#
# size (the default) cuts by estimate (--unit-iterations, a target per search
# that gives about 1,000 units); depth cuts as earlier versions did
# (--units 1000), so that an older tilesmith-units can be measured the same
# way. KIND (grown23, region17, cut20) picks searches; default all three.
# SPREAD=S passes --spread S to the size cut (units whose probes disagree are
# cut further); JOBS=N runs N units at once (default 2: the figures are
# iteration counts, the same at any number; only which units end as not
# needed depends on the order units finish in).
# 2 to 10 minutes a search on this project's 2-core machine under a load of
# 8 to 15 (other builds and measurements running).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
units=$(realpath "${1:-$root/build/tools/units/tilesmith-units}")
mode=${2:-size}
spread=${SPREAD:-0}
jobs=${JOBS:-2}
shift $(($# > 2 ? 2 : $#))
command -v parallel > /dev/null || { echo "units-balance: GNU parallel is needed" >&2; exit 1; }
[[ -x $units ]] || { echo "units-balance: no program $units" >&2; exit 1; }
[[ $mode == size || $mode == depth ]] || { echo "units-balance: size or depth, not $mode" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# kind | name | inputs | target of the size cut (about 1,000 units)
searches=(
  "grown23|grown, whole board|--first 5 15|17000"
  "region17|grown region, ten fillings|--restrict --region 4 14 12 28 --gaps 2 2 4 4 --first 5 15|700"
  "cut20|cut, many halves, whole board|--first 5 15|1500"
)

echo "| search | cut | units | median | 95th percentile | ratio | thrown away | cut again |"
echo "|---|---|---|---|---|---|---|---|"
for s in "${searches[@]}"; do
  IFS='|' read -r kind name inputs target <<< "$s"
  if (($# > 0)) && ! [[ " $* " == *" $kind "* ]]; then continue; fi
  pieces=$root/tests/units/data/$kind/zdroj.txt
  w=$work/w
  rm -rf "$w" "$work/out"
  # shellcheck disable=SC2086  # the inputs are words
  if [[ $mode == size ]]; then
    "$units" split "$w" --pieces "$pieces" $inputs --unit-iterations "$target" --spread "$spread" > /dev/null
    cut="--unit-iterations $target"
    [[ $spread == 0 ]] || cut+=" --spread $spread"
  else
    "$units" split "$w" --pieces "$pieces" $inputs --units 1000 > /dev/null
    cut="--units 1000"
  fi
  : > "$work/runs"
  while [[ -n $("$units" list "$w") ]]; do
    "$units" list "$w" | parallel -j"$jobs" "$units" run {} >> "$work/runs"
  done
  merged=$("$units" merge "$w" --out "$work/out")
  ran=$(sed -n 's/.* after \([0-9]*\) iterations, as the one search.*/\1/p' <<< "$merged")
  beyond=$(sed -n 's/^\([0-9]*\) further iterations.*/\1/p' <<< "$merged")
  count=$(grep -c '^unit ' "$w/plan.txt")
  # The iterations of every unit that ran (not those left as not needed),
  # and of every run cut again, its cut's included.
  recut=$(sed -n "s/^unit [^ ]* ran \([0-9]*\) iterations, [0-9]* times the split.s target: .*/\1/p" "$work/runs" |
    tee "$work/recut" | wc -l)
  { grep -h '^result ' "$w"/units/*.result | awk '$2 != "unneeded" { print $3 }'; cat "$work/recut"; } |
    sort -n > "$work/sizes"
  awk -v name="$name ($kind)" -v cut="$cut" -v units="$((count + recut))" -v ran="$ran" -v beyond="$beyond" \
    -v recut="$recut" '
    { v[NR] = $1 }
    END {
      n = NR
      m = v[int((n + 1) / 2)]; p = v[int(0.95 * n + 0.999999)]
      printf "| %s | %s | %d (%d ran) | %d | %d | %.1f | %.1f %% | %d |\n", name, cut, units, n, m, p,
             (m > 0 ? p / m : 0), 100 * beyond / (ran + beyond), recut
    }' "$work/sizes"
done
