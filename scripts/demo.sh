#!/usr/bin/env bash
# Installs what the programs need, builds only the three programs it runs,
# and runs the solver on the bundled demo puzzle from a terminal: restricted
# mode, so it stores region fillings ("var_N.txt") as it finds them. Then
# checks them and draws the first one with the pieces' outlines.
# Tests and benchmarks are built by scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Qt wants a private runtime folder; a root shell often has none.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
bash scripts/install-deps.sh --programs

# A folder configured before (by scripts/test.sh) keeps its options; a new
# one gets no tests and no benchmarks.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTILESMITH_TESTS=OFF -DTILESMITH_BENCHMARKS=OFF \
    > build.configure.log 2>&1 || { cat build.configure.log; exit 1; }
fi
cmake --build build -j "$(nproc)" --target tilesmith tilesmith-check tileview

# demo-run is the demo's own: it lists what it made in .demo-made, and a
# later run removes only those. A folder holding anything else is left as it
# is and a fresh one used.
run="$root/demo-run"
made="$run/.demo-made"
if [ -e "$run" ] || [ -L "$run" ]; then
  foreign=()
  if [ -d "$run" ] && [ ! -L "$run" ] && [ -f "$made" ]; then
    while IFS= read -r -d '' f; do
      name=${f#"$run"/}
      grep -qxF -- "$name" "$made" || foreign+=("$name")
    done < <(find "$run" -mindepth 1 ! -name .demo-made -print0)
  else
    foreign=("(not made by the demo)")
  fi
  if ((${#foreign[@]} == 0)); then
    while IFS= read -r name; do rm -f -- "$run/$name"; done < "$made"
    rm -f -- "$made"
    rmdir -- "$run"
  else
    fresh=$(mktemp -d "$root/demo-run-XXXXXX")
    echo "demo-run holds what the demo did not make (${foreign[*]:0:5}): it is left as it is;"
    echo "this run works in $fresh instead."
    run=$fresh
    made="$run/.demo-made"
  fi
fi
mkdir -p "$run"
# Everything the demo makes goes on the list, the list itself as it grows.
remember() { find "$run" -mindepth 1 ! -name .demo-made -printf '%P\n' > "$made"; }
cp demo/zdroj.txt "$run/"
remember

iterations=${DEMO_ITERATIONS:-$(cat demo/iterations)}
echo "Searching the demo puzzle in restricted mode for $iterations iterations..."
outcome=$(mktemp)
trap 'rm -f "$outcome"' EXIT
set +e
build/solver/tilesmith --headless --dir "$run" --restrict $(cat demo/options) --max-iterations "$iterations" | tee "$outcome"
status=${PIPESTATUS[0]}
set -e
area=$(sed -n 's/^area: \(.*\) must be full.*/\1/p' "$outcome")
remember
# 2: the run could not start; 5: it ran but a file could not be written.
if [ "$status" -eq 2 ] || [ "$status" -eq 5 ]; then exit "$status"; fi

mapfile -t fillings < <(cd "$run" && ls var_*.txt 2>/dev/null | sort -t_ -k2 -n)
echo
echo "Region fillings found: ${#fillings[@]} (in $run)"
accepted=0
for f in "${fillings[@]}"; do
  if build/tools/checker/tilesmith-check --pieces "$run/zdroj.txt" --solution "$run/$f" $(cat demo/check-options) > /dev/null; then
    echo "  $f: $(wc -l < "$run/$f") pieces, a valid filling of the region"
    accepted=$((accepted + 1))
  else
    echo "  $f: REFUSED by the checker"
  fi
done
if ((${#fillings[@]} == 0)); then
  echo "The demo found no filling of the region within $iterations iterations."
  exit 1
fi
first=${fillings[0]}
picture="$run/${first%.txt}.png"
QT_QPA_PLATFORM=offscreen build/viewer/tileview --export "$picture" "$run/$first" --pieces "$run/zdroj.txt" --outlines
remember
n=${first#var_}; n=${n%.txt}
echo
if ((accepted == ${#fillings[@]})); then
  echo "(After the filling the search tried further first pieces until its limit of $iterations iterations:"
  echo "that is the 'stopped' above.)"
  echo "Done: the search filled ${area:-the region} with $(wc -l < "$run/$first") pieces after $n iterations" \
       "($first), the independent checker accepted it, and its picture is $picture."
else
  echo "The search stored ${#fillings[@]} fillings but the checker refused $(( ${#fillings[@]} - accepted )) of them."
  exit 1
fi
