#!/usr/bin/env bash
# Configures and builds one build folder: build.sh DIR [cmake options...]
# A new folder is made for Ninja when it is installed (it schedules the two
# cores better than make's recursion); a folder made before keeps its own.
set -euo pipefail
dir=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
generator=()
if [ ! -f "$root/$dir/CMakeCache.txt" ] && command -v ninja > /dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$root/$dir" "${generator[@]}" "$@" > "$root/$dir.configure.log" 2>&1 || { cat "$root/$dir.configure.log"; exit 1; }
cmake --build "$root/$dir" -j "$(nproc)"
