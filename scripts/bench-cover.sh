#!/usr/bin/env bash
# The README's tables of the cover engine (CPU time, one core, every filling
# checked by the checker): against the rule-based search on the same cut
# puzzles (seeds 1..SEEDS, a SECONDS cap); with and without its area rule on
# the 24-piece cuts of seeds 1..10 (a 10 s cap); the 48-piece cuts of seeds
# 1..10 (a CAP48 s cap, default 60) and the 96-piece cuts of seeds 1..LARGE
# (a CAP96 s cap, default 600); the links against the sparse sets on the
# 24- and 48-piece cuts of seeds 1..10 (a CAPSTATES s cap, default 10; 0
# leaves it out); the links without and with backjumping on the 24-piece
# cuts of seeds 1..10 (a 10 s cap); the discrepancy search (rank, free depth
# 6, the sparing order) on the 24-piece cuts of seeds 1..10 (a 10 s cap)
# and the 48-piece ones (a CAPLDS s cap, default 60; 0 leaves it out).
# bench-cover.sh [BUILD [SECONDS [SEEDS
# [LARGE]]]] (default: build, 5 s, 3 seeds, 1 seed of 96 pieces; 0 leaves
# those out). Rewrites the tables between the cover markers of README.md and
# prints them. The 48- and 96-piece runs go side by side: with the default
# caps the whole takes about 22 minutes of an idle machine.
#
# Then the goal's table: the first filling with GOAL_ARGS (default "--order
# sparing") on the 24-piece cuts (a 10 s cap) and the 48-piece cuts (CAP48)
# of seeds 1..10, and the 60-, 72- and 96-piece cuts of seeds 1..LARGE
# (CAP96), JOBS runs side by side (default 2; each is timed by its own CPU
# time, so give it no more than the cores). ONLY=goal makes that table alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
seconds=${2:-5}
seeds=${3:-3}
large=${4:-1}
cap48=${CAP48:-60}
cap96=${CAP96:-600}
capstates=${CAPSTATES:-10}
caplds=${CAPLDS:-60}
bin="$root/$build/bench/cover/bench_cover_table"
[ -x "$bin" ] || { echo "bench-cover: $bin is not built (cmake --build $build --target bench_cover_table)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

goal_table() {
  local goal_args=${GOAL_ARGS:---order sparing} jobs=${JOBS:-2}
  {
    for seed in $(seq 1 10); do echo "24 10 $seed"; done
    for seed in $(seq 1 10); do echo "48 $cap48 $seed"; done
    for pieces in 60 72 96; do
      for seed in $(seq 1 "$large"); do echo "$pieces $cap96 $seed"; done
    done
  } | xargs -P "$jobs" -L 1 bash -c '"$0" "$2" "$3" --first-seed "$3" --cover-only --pieces "$1" '"$goal_args"' \
      > "'"$work"'/goal-$1-$3.md"' "$bin"
  # The table's head as the benchmark prints it for these options, then each run's row.
  {
    head -n 2 "$work/goal-24-1.md"
    for pieces in 24 48 60 72 96; do
      for seed in $(seq 1 10); do
        [ -f "$work/goal-$pieces-$seed.md" ] && tail -n +3 "$work/goal-$pieces-$seed.md"
      done
    done
  } > "$work/goal.md"
  bash "$root/scripts/readme-table.sh" cover-goal "$work/goal.md"
  cat "$work/goal.md"
}
if [ "${ONLY:-}" = goal ]; then
  goal_table
  exit 0
fi

"$bin" "$seconds" "$seeds" > "$work/table.md"
"$bin" 10 10 --cover-only --without-area-rule --pieces 24 > "$work/seeds.md"
"$bin" "$cap48" 10 --cover-only --pieces 48 > "$work/large.md" &
first=$!
if [ "$large" -gt 0 ]; then
  "$bin" "$cap96" "$large" --cover-only --pieces 96 | tail -n +3 > "$work/96.md"
fi
if [ "$capstates" != 0 ]; then
  "$bin" "$capstates" 10 --both-states --pieces 24,48 > "$work/states.md"
fi
"$bin" 10 10 --both-jumps --pieces 24 > "$work/jumps.md"
lds=(--order sparing --discrepancies rank --free-below 6)
if [ "$caplds" != 0 ]; then
  "$bin" 10 10 --pieces 24 "${lds[@]}" > "$work/lds.md"
  "$bin" "$caplds" 10 --pieces 48 "${lds[@]}" | tail -n +3 >> "$work/lds.md"
fi
wait "$first"
[ "$large" -gt 0 ] && cat "$work/96.md" >> "$work/large.md"
bash "$root/scripts/readme-table.sh" cover "$work/table.md"
bash "$root/scripts/readme-table.sh" cover-seeds "$work/seeds.md"
bash "$root/scripts/readme-table.sh" cover-large "$work/large.md"
if [ "$capstates" != 0 ]; then bash "$root/scripts/readme-table.sh" cover-states "$work/states.md"; fi
bash "$root/scripts/readme-table.sh" cover-jumps "$work/jumps.md"
if [ "$caplds" != 0 ]; then bash "$root/scripts/readme-table.sh" cover-discrepancies "$work/lds.md"; fi
cat "$work/table.md" "$work/seeds.md" "$work/large.md" "$work/jumps.md"
if [ "$capstates" != 0 ]; then cat "$work/states.md"; fi
if [ "$caplds" != 0 ]; then cat "$work/lds.md"; fi
goal_table
