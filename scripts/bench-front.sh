#!/usr/bin/env bash
# The README's table of the front (--front K): per setting, how many cuts of
# PIECES pieces of seeds FIRST..LAST bench_cover_table fills within CAP s of
# one core (each filling checked by the checker), their CPU time in all (a
# cut not filled counted at the cap) and each seed's time.
#   bench-front.sh BUILD PIECES CAP FIRST LAST [FRONTS [ORDERS [SEARCHES]]]
# FRONTS: the widths, "0" for none (today's rule), default "1 2 4 8 16 32 0";
# ORDERS: default "hugging sparing"; SEARCHES: "one" (the one search) and
# "lds" (--discrepancies rank --free-below 6), default both. JOBS runs side by
# side (default 4; each is timed by its own CPU time).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1 pieces=$2 cap=$3 first=$4 last=$5
fronts=${6:-1 2 4 8 16 32 0}
orders=${7:-hugging sparing}
searches=${8:-one lds}
bin="$root/$build/bench/cover/bench_cover_table"
[ -x "$bin" ] || { echo "bench-front: $bin is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for o in $orders; do
  for s in $searches; do
    for k in $fronts; do
      for seed in $(seq "$first" "$last"); do echo "$o $s $k $seed"; done
    done
  done
done | xargs -P "${JOBS:-4}" -L 1 bash -c '
  args=(--cover-only --pieces '"$pieces"' --order "$0")
  [ "$1" = lds ] && args+=(--discrepancies rank --free-below 6)
  [ "$2" != 0 ] && args+=(--front "$2")
  "'"$bin"'" '"$cap"' "$3" --first-seed "$3" "${args[@]}" | tail -n 1 > "'"$work"'/$0-$1-$2-$3.md"'
echo "| option order | search | front K | filled | CPU s in all (unfilled at $cap s) | per seed (s; - none) |"
echo "|---|---|---|---|---|---|"
for o in $orders; do
  for s in $searches; do
    for k in $fronts; do
      for seed in $(seq "$first" "$last"); do cat "$work/$o-$s-$k-$seed.md"; done |
        awk -F'|' -v o="$o" -v s="$s" -v k="$k" -v cap="$cap" '
          { n++; cell = $4; gsub(/^ +| +$/, "", cell)
            if (cell ~ /^[0-9.]+ s$/) { t = cell + 0; filled++; total += t; per = per " " sprintf("%.2f", t) }
            else { total += cap; per = per (cell ~ /REFUSED/ ? " REFUSED" : " -") } }
          END { printf "| %s | %s | %s | %d of %d | %.1f |%s |\n", o,
                  s == "lds" ? "discrepancies rank, free below 6" : "one search",
                  k == 0 ? "none (today)" : k, filled, n, total, per }'
    done
  done
done
