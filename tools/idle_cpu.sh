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
# shellcheck source=tools/lib/xvfb.sh
source "$(dirname "$0")/lib/xvfb.sh"
need_commands 2 Xvfb

settle=2
span=10

private_xvfb 1400x900x24

start_program "$binary" "$@"
sleep "$settle"
if ! kill -0 "$program_pid" 2>/dev/null; then
  echo "$0: $binary ended during start-up; it said:" >&2
  cat "$program_log" >&2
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
