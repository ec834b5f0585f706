# Sourced by the cluster tests: TILESMITH MAKER UNITS as arguments, a private
# folder, a small puzzle, its single search and the comparison with it.
tilesmith=$1 maker=$2 units=$3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# A grown puzzle of 18 pieces, made in 0.2 s, whose restricted search runs
# about 340,000 iterations (well under a second) and ends with every first
# piece tried.
search=(--restrict --region 0 10 9 26 --gaps 0 2 3 2 --first 1 18)
seed=2

fail() { echo "FAIL: $*" >&2; exit 1; }

# The tests that start daemons use fixed ports, folders and namespace names;
# CTest keeps them apart within one run (RESOURCE_LOCK daemons), this lock
# across runs of the suite in other build folders on the same machine. The
# test runs again under flock, which holds the lock without handing it to
# the daemons (-o), so that daemons a killed run left behind do not keep it.
hold_daemons_lock() {
  [ -z "${TILESMITH_DAEMONS_LOCK:-}" ] || return 0
  export TILESMITH_DAEMONS_LOCK=/tmp/tilesmith-cluster-daemons.lock
  flock -o -w 200 "$TILESMITH_DAEMONS_LOCK" bash "$0" "$@" && exit 0
  status=$?
  [ "$status" -ne 1 ] || echo "FAIL (or another test run held $TILESMITH_DAEMONS_LOCK for 200 s)" >&2
  exit "$status"
}

tmp=$(mktemp -d)
cleanup() { rm -rf "$tmp"; }
trap cleanup EXIT
# A space in every path the scripts get checks their quoting.
work="$tmp/work units"
out="$tmp/merged out"
single="$tmp/single"

make_puzzle_and_single_search() {
  mkdir -p "$tmp/made" "$tmp/puzzle" "$single"
  "$maker" --grown "${search[@]}" --seed "$seed" --quiet --dir "$tmp/made" > /dev/null ||
    fail "the maker made no puzzle"
  # The maker numbers the known filling's first piece 1, so the search would
  # store the filling at once. Renumbered nine places down, it is found a
  # third of the way in (var_109400.txt), in a unit after the first, so its
  # name checks the iteration count the merge puts together.
  awk 'NR == FNR { if ($1 > n) n = $1; next } { $1 = ($1 - 9 + n - 1) % n + 1; print }' \
    "$tmp/made/zdroj.txt" "$tmp/made/zdroj.txt" | sort -n -s -k1,1 > "$tmp/puzzle/zdroj.txt"
  cp "$tmp/puzzle/zdroj.txt" "$single/"
  local status=0
  "$tilesmith" --headless --dir "$single" --quiet "${search[@]}" > "$tmp/single.log" || status=$?
  # 3: every first piece tried, the search of the region is over.
  ((status == 3)) || { cat "$tmp/single.log" >&2; fail "the single search ended with status $status"; }
  compgen -G "$single/var_*.txt" > /dev/null || fail "the single search stored no region filling"
}

split_units() {
  "$units" split "$work" --pieces "$tmp/puzzle/zdroj.txt" "${search[@]}" --units 8 ||
    fail "split failed"
  [[ -n $("$units" list "$work") ]] || fail "split made no unit to run"
}

var_names() { (cd "$1" && compgen -G 'var_*.txt' | sort) || true; }

# The merged folder holds exactly the files of the single search.
compare_with_single() {
  local f
  [[ $(var_names "$out") == "$(var_names "$single")" ]] ||
    fail "region fillings differ: merged [$(var_names "$out" | tr '\n' ' ')] single [$(var_names "$single" | tr '\n' ' ')]"
  for f in tuton.txt big.txt $(var_names "$single"); do
    cmp "$single/$f" "$out/$f" || fail "$f differs from the single search's"
  done
}

# Runs of units killed at random moments: $tmp/killable-units SEED is UNITS,
# except that about half the units (chosen by SEED and the unit's name), each
# at most once, get SIGKILL a random 0 to 20 ms after their run starts, in
# steps of a quarter millisecond (a unit runs for 5 to 100 ms, by the machine). The run itself schedules it: a child sleeps, then
# kills the pid that exec made the program's. Every kill that found the run
# alive is a line of $tmp/kills.
make_killable_units() {
  mkdir -p "$tmp/killed"
  : > "$tmp/kills"
  cat > "$tmp/killable-units" <<EOF
#!/usr/bin/env bash
if [[ \${1:-} == run ]]; then
  name=\${2##*/}
  RANDOM=\$(($1 + \$(cksum <<< "\$name" | cut -d ' ' -f 1)))
  if ((RANDOM % 2 == 0)) && mkdir $(printf %q "$tmp/killed")/"\$name" 2> /dev/null; then
    quarters=\$((RANDOM % 80)) run=\$\$
    (
      sleep "\$(printf '0.%06d' \$((quarters * 250)))"
      [[ \$(readlink "/proc/\$run/exe") == $(printf %q "$(readlink -f "$units")") ]] &&
        kill -KILL "\$run" 2> /dev/null && echo "\$name after \$((quarters / 4)) ms" >> $(printf %q "$tmp/kills")
    ) < /dev/null > /dev/null 2>&1 &
  fi
fi
exec $(printf %q "$(readlink -f "$units")") "\$@"
EOF
  chmod +x "$tmp/killable-units"
}
