#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds with, when missing.
# With --programs only those the programs need (scripts/demo.sh): no tests,
# benchmarks, fuzzing or cluster.
set -euo pipefail
packages=(g++ cmake make pkg-config qt6-base-dev qt6-svg-dev libcli11-dev libgl-dev)
if [ "${1:-}" != "--programs" ]; then
  packages+=(ninja-build          # scripts/build.sh makes new build folders for it
             libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev xvfb xauth
             clang-14 libclang-rt-14-dev  # libFuzzer and the sanitizers' runtime for scripts/fuzz.sh
             parallel slurm-wlm munge     # running work units: tests/cluster, scripts/slurm-*.sh
             openssh-server rsync         # units on hosts over ssh: scripts/units-ssh.sh, tests/cluster
             valgrind)                    # instructions per iteration: scripts/bench-families.sh
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
