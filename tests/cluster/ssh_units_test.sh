#!/usr/bin/env bash
# The units of one search, run by scripts/units-ssh.sh on two simulated hosts
# that do not share WORK, merge into the single search's files.
# ssh_units_test.sh TILESMITH MAKER UNITS; exit 77 (skipped) without root or sshd.
#
# Each host is a network namespace with a veth pair to a client namespace
# (10.77.N.1 there, 10.77.N.2 on host N; nothing is added to this machine's
# own namespace) and an sshd of its own listening on its private address.
# The sshd runs in a mount namespace of its own where an empty tmpfs covers
# WORK and the host's own folder is bound over root's home: a unit run there
# sees only the files parallel carried into its folder under
# ~/.parallel/tmp, while the program is reached by the same path.
set -euo pipefail

if (($(id -u) != 0)); then
  echo "SKIP: network namespaces need root"
  exit 77
fi
sshd=/usr/sbin/sshd
[[ -x $sshd ]] || { echo "SKIP: $sshd is not installed (scripts/install-deps.sh: openssh-server)"; exit 77; }
for c in ip ssh ssh-keygen unshare parallel rsync; do
  command -v "$c" > /dev/null || { echo "SKIP: $c is not installed (scripts/install-deps.sh)"; exit 77; }
done

source "$(dirname "$0")/common.sh"
hold_daemons_lock "$@"
# Fixed names: namespaces left by a run killed at its timeout (which skips
# the trap) are emptied and removed by the next run.
client=tilesmith-units-c
hosts=(tilesmith-units-h1 tilesmith-units-h2)
made_run_sshd=0
remove_namespaces() {
  local ns pid
  for ns in "${hosts[@]}" "$client"; do
    [[ -e /run/netns/$ns ]] || continue
    for pid in $(ip netns pids "$ns" 2> /dev/null); do kill -KILL "$pid" 2> /dev/null || true; done
    ip netns del "$ns" 2> /dev/null || true
  done
}
cleanup() {
  remove_namespaces
  ((made_run_sshd)) && rmdir /run/sshd 2> /dev/null
  rm -rf "$tmp"
}
remove_namespaces
if ! ip netns add "$client" 2> "$tmp/netns.err"; then
  echo "SKIP: this machine forbids network namespaces: $(cat "$tmp/netns.err")"
  exit 77
fi
in_client() { ip netns exec "$client" "$@"; }

# Keys made here, removed with $tmp.
mkdir -p "$tmp/ssh"
ssh-keygen -q -t ed25519 -N '' -f "$tmp/ssh/client" -C tilesmith-units-test
ssh-keygen -q -t ed25519 -N '' -f "$tmp/ssh/host" -C tilesmith-units-host
cp "$tmp/ssh/client.pub" "$tmp/ssh/authorized_keys"
# sshd's privilege separation folder, as its package's service makes it.
[[ -d /run/sshd ]] || { mkdir -m 755 /run/sshd; made_run_sshd=1; }

make_puzzle_and_single_search
split_units
count=$("$units" list "$work" | wc -l)

: > "$tmp/hostfile"
for i in "${!hosts[@]}"; do
  n=$((i + 1)) ns=${hosts[i]} home=$tmp/home$n
  ip netns add "$ns"
  ip -n "$client" link add "v$n" type veth peer name eth0 netns "$ns"
  ip -n "$client" addr add "10.77.$n.1/24" dev "v$n"
  ip -n "$client" link set "v$n" up
  ip -n "$ns" addr add "10.77.$n.2/24" dev eth0
  ip -n "$ns" link set eth0 up
  ip -n "$ns" link set lo up
  mkdir -p "$home"
  cat > "$tmp/ssh/sshd$n.conf" <<EOF
ListenAddress 10.77.$n.2:22
HostKey $tmp/ssh/host
AuthorizedKeysFile $tmp/ssh/authorized_keys
PidFile none
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PrintMotd no
EOF
  ip netns exec "$ns" unshare --mount --propagation private bash -c \
    'mount -t tmpfs -o size=1m tmpfs "$1" && mount --bind "$2" /root && exec "$3" -D -e -f "$4"' \
    - "$work" "$home" "$sshd" "$tmp/ssh/sshd$n.conf" 2> "$tmp/ssh/sshd$n.log" &
  disown  # stopped through its namespace by cleanup, without a job report
  echo "2/root@10.77.$n.2" >> "$tmp/hostfile"
done

export PARALLEL_SSH="ssh -F none -i $tmp/ssh/client -o BatchMode=yes -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR"
for n in 1 2; do
  for ((t = 0; t < 100; t++)); do
    in_client timeout 2 bash -c "echo > /dev/tcp/10.77.$n.2/22" 2> /dev/null && break
    sleep 0.1
  done
  # The host answers, and sees an empty WORK and its own home.
  seen=$(in_client $PARALLEL_SSH "root@10.77.$n.2" "ls -A $(printf %q "$work"); echo home \$HOME; ls -A /root") ||
    fail "host $n does not answer over ssh: $(cat "$tmp/ssh/sshd$n.log")"
  [[ $seen == "home /root" ]] || fail "host $n sees more than an empty WORK and home: $seen"
done

# Every ssh job costs seconds on a busy machine (a handful of connections:
# the copies, the run, the return, the cleanup), so all units but every
# seventh run here and the hosts run the rest (one a host at the least).
"$units" list "$work" | awk 'NR % 7 != 1' | while IFS= read -r u; do
  "$units" run "$u" > /dev/null || fail "running $u here failed"
done
remote=$("$units" list "$work" | wc -l)
started=$SECONDS
TILESMITH_UNITS=$units in_client bash "$root/scripts/units-ssh.sh" "$work" "$tmp/hostfile" > "$tmp/ssh.log" 2>&1 ||
  { cat "$tmp/ssh.log" >&2; fail "units-ssh.sh failed"; }
took=$((SECONDS - started))
[[ -z $("$units" list "$work") ]] || fail "units left after the run: $("$units" list "$work")"
joblog=("$work"/ssh/joblog-*)
for n in 1 2; do
  awk -v h="root@10.77.$n.2" 'NR > 1 && $2 == h { found = 1 } END { exit !found }' "${joblog[0]}" ||
    fail "no unit ran on host $n: $(cat "${joblog[0]}")"
  # --cleanup: nothing of the units stays on a host.
  left=$(find "$tmp/home$n" -type f \( -name '*.unit' -o -name '*.result' -o -name 'plan.txt' -o -name zdroj.txt \))
  [[ -z $left ]] || fail "files left on host $n: $left"
done

"$units" merge "$work" --out "$out" > "$tmp/merge.log" || fail "merge failed"
compare_with_single

bash "$root/scripts/units-ssh.sh" "$work" "$tmp/hostfile" > "$tmp/again.log" || fail "a second run with nothing left failed"
grep -q "no unit is left" "$tmp/again.log" || fail "a second run did not say no unit is left: $(cat "$tmp/again.log")"
echo "PASS: $remote of $count units run on 2 hosts over ssh in ${took}s, merged files equal the single search's"
