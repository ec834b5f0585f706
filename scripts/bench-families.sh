#!/usr/bin/env bash
# Measures the fast engine against the plain reading on every puzzle family
# (bench/data/families) and rewrites the table between the family markers of
# README.md: iterations per CPU second of both over the same first 50,000
# iterations, their ratio, and the fast engine's instructions per iteration
# under callgrind. Run it on a quiet machine: bash scripts/bench-families.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-build-bench}
iterations=50000  # the benchmark's own count (bench/search/rodiny_bench.cpp)

command -v valgrind > /dev/null || { echo "bench-families: valgrind is needed (scripts/install-deps.sh)" >&2; exit 1; }
cmake -S "$root" -B "$root/$build" -DCMAKE_BUILD_TYPE=Release -DTILESMITH_GUI=OFF > "$root/$build.configure.log"
cmake --build "$root/$build" -j "$(nproc)" --target bench_families bench_kroky
bin="$root/$build/bench/search"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/bench_families" --benchmark_format=csv --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true > "$work/rates.csv"

# label -> median rate of each engine
awk -F, -v OFS='\t' '/_median"/ {
    engine = ($1 ~ /podle_pravidel/) ? "plain" : "fast"
    gsub(/"/, "", $8); print $8, engine, $NF
  }' "$work/rates.csv" > "$work/rates.tsv"

table="$work/table.md"
{
  echo "| family | start | fast search | plain reading | ratio | fast: instructions per iteration |"
  echo "|---|---|---|---|---|---|"
} > "$table"
while read -r family start; do
  fast=$(awk -F'\t' -v l="$family $start" '$1 == l && $2 == "fast" {print $3}' "$work/rates.tsv")
  plain=$(awk -F'\t' -v l="$family $start" '$1 == l && $2 == "plain" {print $3}' "$work/rates.tsv")
  [ -n "$fast" ] && [ -n "$plain" ] || { echo "bench-families: no rate for $family $start" >&2; exit 1; }
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/cg" \
    "$bin/bench_kroky" run "$family" "$start" fast "$iterations" > /dev/null 2> "$work/cg.log"
  instr=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/cg.log")
  awk -v f="$family" -v s="$start" -v a="$fast" -v b="$plain" -v i="$instr" -v n="$iterations" 'BEGIN {
      printf "| %s | %s | %.0f k/s | %.1f k/s | %.0fx | %.1f k |\n", f, s, a / 1000, b / 1000, a / b, i / n / 1000
    }' >> "$table"
done < <(awk -F'\t' '{ n = split($1, w, " "); print w[1], w[2] }' "$work/rates.tsv" | awk '!seen[$0]++')

bash "$root/scripts/readme-table.sh" families "$table"
cat "$table"
