#!/usr/bin/env bash
# Pictures of the solver window on a real X server (Xvfb): as it opens, with
# its widest texts, and the whole screen two seconds into a search of the
# demo puzzle with the board window beside it. Usage: screenshot.sh [OUT]
# (default build/screenshots); needs the build folder `build`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/screenshots}")
tool="$root/build/tests/window/window_screenshot"
[ -x "$tool" ] || { echo "screenshot.sh: build first (bash scripts/build.sh build)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cp "$root/demo/zdroj.txt" "$work/"
cd "$work"
xvfb-run -a -s "-screen 0 1200x700x24" "$tool" "$out"
echo "pictures in $out: okno_start.png okno_beh.png okno_deska.png"
