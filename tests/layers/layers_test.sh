#!/usr/bin/env bash
# The layers, bottom up: every folder includes only the folders below it.
# puzzle <- engines (solver/search, solver/cover) <- drivers (units,
# headless, window) and tools; puzzle <- draw <- (viewer, board window);
# gui under the windows. A new arrow upwards fails here with the line that
# makes it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

# folder: the folders its project includes may come from (itself included)
rules=(
  "puzzle: puzzle"
  "gui: gui"
  "draw: draw puzzle gui"
  "solver/search: solver/search puzzle"
  "solver/cover: solver/cover solver/search puzzle"
  "solver/units: solver/units solver/cover solver/search puzzle"
  "solver/headless: solver/headless solver/units solver/cover solver/search puzzle"
  "solver/window: solver/window solver/units solver/search puzzle draw gui"
  "viewer: viewer draw puzzle gui"
  "tools/checker: tools/checker solver/search puzzle"
  "tools/maker: tools/maker solver/search puzzle"
  "tools/units: tools/units solver/units solver/cover solver/search puzzle"
)
# Qt belongs to the windows and the drawing.
without_qt="puzzle solver/search solver/cover solver/units solver/headless tools"

failed=0
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  allowed=${rule#*: }
  pattern=$(printf '%s/\\|' $allowed)
  # Project includes are written from the root ("folder/file.h") or name a
  # generated header of the build (no slash).
  while IFS= read -r line; do
    echo "layers: $folder reaches outside its layer: $line" >&2
    failed=1
  done < <(grep -rn --include='*.cpp' --include='*.h' '#include "' "$folder" |
           grep -v "#include \"\\(${pattern%\\|}\\)" | grep '#include "[^"]*/' || true)
done
for folder in $without_qt; do
  while IFS= read -r line; do
    echo "layers: $folder includes Qt: $line" >&2
    failed=1
  done < <(grep -rn --include='*.cpp' --include='*.h' '#include <Q' "$folder" || true)
done
# No program is built on another: the viewer links no engine, the solver no
# viewer library.
if grep -n 'tilesmith_search\|tilesmith_cover\|tilesmith_units\|tilesmith_headless' viewer/CMakeLists.txt draw/CMakeLists.txt; then
  echo "layers: the viewer or the drawing links an engine" >&2
  failed=1
fi
if grep -rn 'tileview_' solver/ tools/ --include=CMakeLists.txt; then
  echo "layers: the solver or a tool links the viewer's code" >&2
  failed=1
fi
[ "$failed" = 0 ] && echo "layers: every include stays within its layer"
exit "$failed"
