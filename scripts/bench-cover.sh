#!/usr/bin/env bash
# The README's table of the cover engine against the rule-based search on the
# same cut puzzles: bench-cover.sh [BUILD [SECONDS [SEEDS]]] (default: build,
# a 30 s cap per run, seeds 1..3). Rewrites the table between the cover
# markers of README.md and prints it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
seconds=${2:-30}
seeds=${3:-3}
bin="$root/$build/bench/cover/bench_cover_table"
[ -x "$bin" ] || { echo "bench-cover: $bin is not built (cmake --build $build --target bench_cover_table)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" "$seconds" "$seeds" > "$work/table.md"
bash "$root/scripts/readme-table.sh" cover "$work/table.md"
cat "$work/table.md"
