#!/usr/bin/env bash
# tilesmith --headless --threads 2, stopped by SIGTERM part-way and continued
# from its checkpoint, ends with the files and the count of the one search.
set -euo pipefail
tilesmith=$1 pieces=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
opts=(--restrict --region 4 14 12 28 --gaps 0 0 2 2 --first 5 15 --quiet)
mkdir "$work/one" "$work/threads"
cp "$pieces" "$work/one/zdroj.txt"
cp "$pieces" "$work/threads/zdroj.txt"

"$tilesmith" --headless --dir "$work/one" "${opts[@]}" > "$work/one.out" || [ $? -eq 3 ]
rm -f "$work"/one/res_*.txt

# The signal must come while the search runs: a run that ended first (exit 3)
# is tried again with a shorter wait, so that a fast machine stops it too.
status=3
for wait_s in 0.3 0.15 0.08 0.04 0.02; do
  rm -f "$work"/threads/*.txt
  cp "$pieces" "$work/threads/zdroj.txt"
  "$tilesmith" --headless --dir "$work/threads" "${opts[@]}" --threads 2 > "$work/stopped.out" &
  pid=$!
  sleep "$wait_s"
  kill -TERM "$pid" 2> /dev/null || true
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 3 ] || break
done
if [ "$status" -ne 4 ]; then
  echo "the run was not stopped part-way (exit $status)"; cat "$work/stopped.out"; exit 1
fi
grep -q "^checkpoint: " "$work/stopped.out" || { echo "no checkpoint reported"; cat "$work/stopped.out"; exit 1; }
[ ! -e "$work/threads/tuton.txt" ] || { echo "a stopped run on threads wrote tuton.txt"; exit 1; }

status=0
"$tilesmith" --headless --dir "$work/threads" "${opts[@]}" --threads 2 --resume tilesmith-checkpoint.txt \
  > "$work/continued.out" || status=$?
[ "$status" -eq 3 ] || { echo "the continued run ended with $status"; cat "$work/continued.out"; exit 1; }
rm -f "$work/threads/tilesmith-checkpoint.txt"

diff <(cd "$work/one" && ls) <(cd "$work/threads" && ls)
for f in "$work"/one/*.txt; do cmp "$f" "$work/threads/$(basename "$f")"; done
total() { grep -o 'after [0-9]* iterations' "$1"; }
[ "$(total "$work/one.out")" = "$(total "$work/continued.out")" ] || {
  echo "counts differ: $(total "$work/one.out") / $(total "$work/continued.out")"; exit 1; }
echo "stopped, continued, same files and count: $(total "$work/one.out")"
