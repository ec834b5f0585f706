#!/usr/bin/env bash
# A Release build trained on the search itself (profile-guided optimisation):
# builds the step driver instrumented, runs the fast search on every puzzle
# family, then builds DIR (default build-pgo) with the profile. It gains a
# few per cent in instructions per iteration over the Release build
# (README, Performance). Usage: bash scripts/build-pgo.sh [DIR] [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-pgo}; shift || true
profile="$root/$dir/pgo-profile"
rm -rf "$profile"
mkdir -p "$profile"
families=(cut-few-halves cut-halves cut-many-halves grown-region grown-whole-restricted grown-region-restricted grown-region-halves-restricted)

# The profile's file names follow the object paths, so both stages build in DIR.
bash "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release "$@" \
  "-DCMAKE_CXX_FLAGS=-fprofile-generate=$profile -fprofile-update=atomic"
for f in "${families[@]}"; do
  for start in empty deep; do
    "$root/$dir/bench/search/bench_kroky" run "$f" "$start" fast 100000 > /dev/null
  done
done
bash "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release "$@" \
  "-DCMAKE_CXX_FLAGS=-fprofile-use=$profile -fprofile-partial-training -Wno-missing-profile -Wno-coverage-mismatch"
echo "build-pgo: $dir is built with the profile of ${#families[@]} puzzle families"
