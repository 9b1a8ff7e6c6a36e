#!/usr/bin/env bash
# How much CPU bittiler burns while it sits waiting for the user: runs the given binary in a
# private Xvfb, lets it start, and reads its utime + stime over ten seconds. Builds nothing.
#
#   tools/idle_cpu.sh path/to/bittiler [arguments for it...]
set -euo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
  echo "usage: $0 BITTILER_BINARY [ARGUMENTS...]" >&2
  exit 2
fi
binary=$1
shift
command -v Xvfb >/dev/null || { echo "$0: Xvfb is missing (Debian package xvfb)" >&2; exit 2; }

settle=2
span=10

xvfb_pid=
program_pid=
log=$(mktemp)
display_file=$(mktemp)
cleanup() {
  if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then
    kill -TERM "$program_pid" 2>/dev/null || true
    # The program may answer a polite quit with a question nobody will read.
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      kill -0 "$program_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$program_pid" 2>/dev/null || true
  fi
  if [[ -n $xvfb_pid ]]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -f "$log" "$display_file"
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it once it accepts clients, so runs side by side
# never meet on one server.
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [[ -s $display_file ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "$0: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
display=$(<"$display_file")
[[ -n $display ]] || { echo "$0: Xvfb named no display" >&2; exit 1; }

DISPLAY=:$display "$binary" "$@" >"$log" 2>&1 &
program_pid=$!
sleep "$settle"
if ! kill -0 "$program_pid" 2>/dev/null; then
  echo "$0: $binary ended during start-up; it said:" >&2
  cat "$log" >&2
  exit 1
fi

# Fields 14 and 15 of /proc/PID/stat, counted after the command name, which may hold spaces.
cpu_ticks() {
  local stat
  if ! stat=$(<"/proc/$program_pid/stat"); then
    echo "$0: $binary ended while being measured" >&2
    return 1
  fi
  stat=${stat##*) }
  local -a fields
  read -ra fields <<<"$stat"
  echo $((fields[11] + fields[12]))
}

before=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$span"
after=$(cpu_ticks)
end_ns=$(date +%s%N)
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status")
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$program_pid/status")

awk -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v ns=$((end_ns - start_ns)) \
  -v span="$span" -v rss="$rss_kb" -v threads="$threads" 'BEGIN {
    printf "idle CPU over %d s: %.2f %% of one core\n", span, 100 * (ticks / hz) / (ns / 1e9)
    printf "resident memory: %.1f MB, threads: %d\n", rss / 1024, threads
  }'
