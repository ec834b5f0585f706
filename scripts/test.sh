#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build and once under AddressSanitizer + UndefinedBehaviorSanitizer; then
# fuzzes every reader for FUZZ_SECONDS (default 60) each, from that build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Qt wants a private runtime folder; a root shell often has none.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# The demo may have configured build without them.
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTILESMITH_TESTS=ON -DTILESMITH_BENCHMARKS=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
# One clang build under AddressSanitizer + UndefinedBehaviorSanitizer serves
# the tests and the fuzz targets. -O1: the sanitizers check as in a debug
# build, and the tests run faster; line tables are all a report needs. The
# cluster tests ran above: they test the scripts around the programs.
bash scripts/build.sh build-san -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" -DTILESMITH_FUZZ=ON -DTILESMITH_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-san --output-on-failure -j "$(nproc)" -LE cluster
FUZZ_BUILD=build-san bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
