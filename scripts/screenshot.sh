#!/usr/bin/env bash
# Pictures on a real X server (Xvfb): the solver window as it opens, with its
# widest texts, the whole screen two seconds into a restricted search of the
# demo puzzle with the board window beside it, the window after Stop (its
# title in a strip above it: Xvfb draws no titles), and the viewer grown to
# 1200 x 900, whole and zoomed to the pieces. Usage: screenshot.sh [OUT]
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
# The viewer opened on the demo's known filling and grown to 1200 x 900.
cp "$root/demo/reseni.txt" "$work/"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/tests/viewer/viewer_screenshot" "$work/reseni.txt" "$out"
echo "pictures in $out: okno_start.png okno_beh.png okno_deska.png okno_stop.png viewer_1200x900.png viewer_zoom.png"
