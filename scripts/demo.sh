#!/usr/bin/env bash
# Installs what is missing, builds, and runs the solver on the bundled demo
# puzzle from a terminal: restricted mode, so it stores region fillings
# ("var_N.txt") as it finds them. Then checks them and draws the first one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Qt wants a private runtime folder; a root shell often has none.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
bash scripts/install-deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo

run="$root/demo-run"
rm -rf "$run" && mkdir -p "$run"
cp demo/zdroj.txt "$run/"
iterations=${DEMO_ITERATIONS:-$(cat demo/iterations)}
echo "Searching the demo puzzle in restricted mode for $iterations iterations..."
set +e
build/solver/tilesmith --headless --dir "$run" --restrict $(cat demo/options) --max-iterations "$iterations"
status=$?
set -e
# 2: the run could not start; 5: it ran but a file could not be written.
if [ "$status" -eq 2 ] || [ "$status" -eq 5 ]; then exit "$status"; fi

mapfile -t fillings < <(cd "$run" && ls var_*.txt 2>/dev/null | sort -t_ -k2 -n)
echo
echo "Region fillings found: ${#fillings[@]} (in $run)"
for f in "${fillings[@]}"; do
  build/tools/checker/tilesmith-check --pieces "$run/zdroj.txt" --solution "$run/$f" $(cat demo/check-options) > /dev/null \
    && echo "  $f: $(wc -l < "$run/$f") pieces, a valid filling of the region" \
    || echo "  $f: REFUSED by the checker"
done
if ((${#fillings[@]})) && [ -x build/viewer/tileview ]; then
  QT_QPA_PLATFORM=offscreen build/viewer/tileview --export "$run/${fillings[0]%.txt}.png" "$run/${fillings[0]}" \
    --pieces "$run/zdroj.txt"
  echo "Picture of the first filling: $run/${fillings[0]%.txt}.png"
fi
