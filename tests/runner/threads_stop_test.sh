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

"$tilesmith" --headless --dir "$work/threads" "${opts[@]}" --threads 2 > "$work/stopped.out" &
pid=$!
sleep 0.3
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 4 ]; then
  echo "the run was not stopped part-way (exit $status): too fast to test here"; cat "$work/stopped.out"; exit 1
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
