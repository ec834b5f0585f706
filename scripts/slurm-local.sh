#!/usr/bin/env bash
# Starts, stops or shows a one-node Slurm cluster on this machine, as root,
# from Debian's munge, slurmctld and slurmd: slurm-local.sh start|stop|status|conf
# Everything it owns (munge key and socket, slurm.conf, state, spool, logs,
# pid files) lives in ${TILESMITH_SLURM_DIR:-/tmp/tilesmith-slurm}; the ports
# are TILESMITH_SLURM_PORT (default 16817) and the next one. Clients find the
# cluster through SLURM_CONF, which `start` prints.
set -euo pipefail

dir=${TILESMITH_SLURM_DIR:-/tmp/tilesmith-slurm}
port=${TILESMITH_SLURM_PORT:-16817}
timeout=${TILESMITH_SLURM_TIMEOUT:-60}
case $dir in /*) ;; *) dir=$PWD/$dir ;; esac
# slurm.conf has no quoting for AuthInfo and the paths built on this one.
if [[ $dir =~ [[:space:],=\#] ]]; then
  echo "slurm-local: TILESMITH_SLURM_DIR must not hold spaces, commas, '=' or '#': $dir" >&2
  exit 2
fi
conf=$dir/slurm.conf
socket=$dir/socket/munge.socket
daemons=(slurmd slurmctld munged)  # the order they are stopped in

pidfile() { echo "$dir/run/$1.pid"; }

# The pid of a daemon we started, when it still runs under that name.
running_pid() {
  local f pid
  f=$(pidfile "$1")
  [[ -r $f ]] || return 1
  pid=$(tr -dc 0-9 < "$f")
  [[ -n $pid ]] && [[ $(cat "/proc/$pid/comm" 2>/dev/null) == "$1" ]] || return 1
  echo "$pid"
}

show_logs() {
  local log
  for log in "$dir"/log/*.log; do
    [[ -s $log ]] || continue
    echo "--- last lines of $log" >&2
    tail -n 15 "$log" >&2
  done
}

write_conf() {
  local host cpus mem
  host=$(hostname -s)
  cpus=$(nproc)
  mem=$(awk '/^MemTotal:/ { print int($2 / 1024) }' /proc/meminfo)
  cat > "$conf.tmp" <<EOF
# Written by scripts/slurm-local.sh start; rewritten at every start.
ClusterName=tilesmith
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$(pidfile slurmctld)
SlurmdPidFile=$(pidfile slurmd)
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
MailProg=/bin/true
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MaxArraySize=100001
MaxJobCount=200000
KillWait=30
MinJobAge=10
NodeName=$host NodeAddr=127.0.0.1 CPUs=$cpus RealMemory=$mem State=UNKNOWN
PartitionName=local Nodes=$host Default=YES MaxTime=INFINITE State=UP
EOF
  mv "$conf.tmp" "$conf"
}

# Starts one daemon and waits for its pid file; its own start-up messages go
# to NAME.start.log.
launch() {
  local name=$1 i; shift
  if "$@" < /dev/null > "$dir/log/$name.start.log" 2>&1; then
    for ((i = 0; i < 100; i++)); do
      running_pid "$name" > /dev/null && return 0
      sleep 0.1
    done
  fi
  echo "slurm-local: $name did not start" >&2
  show_logs
  stop_all
  exit 1
}

node_state() {
  { SLURM_CONF=$conf timeout 5 sinfo -h -N -o %t 2> /dev/null || true; } | head -n 1
}

start() {
  local d running=0 state=""
  for d in "${daemons[@]}"; do running_pid "$d" > /dev/null && running=$((running + 1)); done
  if ((running == ${#daemons[@]})); then
    echo "slurm-local: already running ($dir)"
    echo "export SLURM_CONF=$conf"
    return 0
  fi
  if ((running)); then
    echo "slurm-local: some daemons run without the others; restarting them all"
    stop_all
  fi
  for d in munged slurmctld slurmd; do
    command -v "$d" > /dev/null || { echo "slurm-local: $d is not installed (apt-get install munge slurm-wlm)" >&2; exit 1; }
  done

  # munged wants every folder on its socket's path searchable by all; the
  # key, the state and the logs stay private.
  mkdir -p "$dir"/{munge,socket,state,spool,log,run}
  chmod 711 "$dir"
  chmod 755 "$dir/socket"
  chmod 700 "$dir"/{munge,state,spool,log,run}
  if [[ ! -s $dir/munge/munge.key ]]; then
    dd if=/dev/urandom of="$dir/munge/munge.key" bs=1024 count=1 status=none
  fi
  chmod 600 "$dir/munge/munge.key"
  write_conf
  rm -f "$dir"/log/*.log

  launch munged munged --socket="$socket" --key-file="$dir/munge/munge.key" \
    --pid-file="$(pidfile munged)" --log-file="$dir/log/munged.log" \
    --seed-file="$dir/munge/munged.seed"
  launch slurmctld slurmctld -f "$conf"
  launch slurmd slurmd -f "$conf"

  local deadline=$((SECONDS + timeout))
  while ((SECONDS < deadline)); do
    for d in "${daemons[@]}"; do
      if ! running_pid "$d" > /dev/null; then
        echo "slurm-local: $d exited during start-up" >&2
        show_logs
        stop_all
        exit 1
      fi
    done
    state=$(node_state)
    [[ $state == idle ]] && break
    sleep 1
  done
  if [[ $state != idle ]]; then
    echo "slurm-local: the node is not idle after ${timeout}s (state: ${state:-no answer from slurmctld})" >&2
    show_logs
    stop_all
    exit 1
  fi
  echo "slurm-local: one-node cluster on $(hostname -s) is up ($(nproc) CPUs; folder $dir)"
  echo "export SLURM_CONF=$conf"
}

# Jobs still running would leave their step daemons behind once slurmd is
# gone, so they are cancelled and waited for first.
cancel_jobs() {
  running_pid slurmctld > /dev/null || return 0
  local jobs deadline=$((SECONDS + 40))
  jobs=$(SLURM_CONF=$conf timeout 10 squeue -h -o %A 2>/dev/null || true)
  [[ -n $jobs ]] || return 0
  echo "slurm-local: cancelling jobs $(echo $jobs)"
  SLURM_CONF=$conf timeout 10 scancel $jobs 2>/dev/null || true
  while ((SECONDS < deadline)) && [[ -n $(SLURM_CONF=$conf timeout 10 squeue -h -o %A 2>/dev/null || true) ]]; do
    sleep 1
  done
}

stop_all() {
  local d pid i stopped=0
  cancel_jobs
  for d in "${daemons[@]}"; do
    pid=$(running_pid "$d") || { rm -f "$(pidfile "$d")"; continue; }
    kill -TERM "$pid" 2> /dev/null || true
    for ((i = 0; i < 300; i++)); do
      kill -0 "$pid" 2> /dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2> /dev/null; then
      echo "slurm-local: $d ($pid) ignored SIGTERM for 30s; killing it" >&2
      kill -KILL "$pid" 2> /dev/null || true
    fi
    rm -f "$(pidfile "$d")"
    echo "slurm-local: stopped $d ($pid)"
    stopped=1
  done
  ((stopped)) || echo "slurm-local: nothing runs from $dir"
}

status() {
  local d pid all=0
  for d in munged slurmctld slurmd; do
    if pid=$(running_pid "$d"); then
      echo "$d: running ($pid)"
    else
      echo "$d: not running"
      all=1
    fi
  done
  if ((all == 0)); then
    echo "export SLURM_CONF=$conf"
    SLURM_CONF=$conf timeout 10 sinfo || true
  fi
  return "$all"
}

# Prints the conf's path when the whole cluster runs; for scripts.
conf() {
  local d
  for d in "${daemons[@]}"; do running_pid "$d" > /dev/null || return 1; done
  echo "$conf"
}

case ${1:-} in
  start) start ;;
  stop) stop_all ;;
  status) status ;;
  conf) conf ;;
  *) echo "usage: $0 start|stop|status|conf" >&2; exit 2 ;;
esac
