#!/usr/bin/env bash
# The README's tables of the cover engine: against the rule-based search on
# the same cut puzzles, and with and without its area rule over seeds 1..10
# at 24 and 48 pieces (CPU time, every filling checked by the checker):
# bench-cover.sh [BUILD [SECONDS [SEEDS]]] (default: build, a 10 s cap per
# run, seeds 1..3 for the first table). Rewrites the tables between the
# cover markers of README.md and prints them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
seconds=${2:-10}
seeds=${3:-3}
bin="$root/$build/bench/cover/bench_cover_table"
[ -x "$bin" ] || { echo "bench-cover: $bin is not built (cmake --build $build --target bench_cover_table)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" "$seconds" "$seeds" > "$work/table.md"
"$bin" "$seconds" 10 --cover-only --without-area-rule --pieces 24,48 > "$work/seeds.md"
bash "$root/scripts/readme-table.sh" cover "$work/table.md"
bash "$root/scripts/readme-table.sh" cover-seeds "$work/seeds.md"
cat "$work/table.md" "$work/seeds.md"
