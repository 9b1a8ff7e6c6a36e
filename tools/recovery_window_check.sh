#!/usr/bin/env bash
# The recovery copy in the real window, in a private Xvfb: paints, kills the editor with
# SIGKILL, starts it again, answers yes and compares the canvas and preview pixel for pixel with
# the picture before the kill; times an end by SIGTERM; and counts the writes of the copy while
# the pointer paints for ten seconds without pause, and over ten idle seconds after.
# Needs xvfb, xdotool, x11-apps (xwd), strace and python3. Builds nothing.
#
#   tools/recovery_window_check.sh path/to/bittiler
set -euo pipefail

if [[ $# -ne 1 || ! -x $1 ]]; then
  echo "usage: $0 BITTILER_BINARY" >&2
  exit 2
fi
binary=$(realpath "$1")
# shellcheck source=tools/lib/xvfb.sh
source "$(dirname "$0")/lib/xvfb.sh"
need_commands 2 Xvfb xdotool xwd strace python3

private_xvfb 1400x900x24
cd "$work"
copies=$XDG_STATE_HOME/bittiler/recovery

# Differing pixels of two window dumps inside a rectangle.
compare() {
  python3 - "$@" <<'PY'
import struct, sys
def pixels(path):
    d = open(path, 'rb').read()
    f = struct.unpack('>25I', d[:100])
    start, line, order = f[0] + f[19] * 12, f[12], '<I' if f[7] == 0 else '>I'
    return lambda x, y: struct.unpack(order, d[start + y * line + x * 4:][:4])[0] & 0xFFFFFF
a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
print(sum(a(x, y) != b(x, y) for y in range(y0, y1) for x in range(x0, x1)))
PY
}

start_editor "$binary" --size 16 --scale 1
for i in $(seq 12); do
  click 620 $((20 * ((i * 5) % 15 + 1) + 90))
  click $((22 + ((i * 7) % 16) * 24)) $((22 + ((i * 3) % 16) * 24))
done
xdotool mousemove --window "$window" 300 390
sleep 1.5
xwd -silent -id "$window" -out before.xwd
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true
start_editor "$binary" --scale 1
click 530 230  # yes
xdotool mousemove --window "$window" 300 390
sleep 0.5
xwd -silent -id "$window" -out after.xwd
echo "kill -9, start, yes: $(compare before.xwd after.xwd 10 10 395 395) canvas and" \
  "$(compare before.xwd after.xwd 469 131 485 147) preview pixels differ"

click 30 30
t0=$(date +%s%N)
kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
t1=$(date +%s%N)
program_pid=
echo "SIGTERM: ended with status $status after $(((t1 - t0) / 1000000)) ms;" \
  "copies kept: $(find "$copies" -maxdepth 1 -name '*.copy' | wc -l)"

rm -rf "$XDG_STATE_HOME"
start_editor strace -f -e trace=rename,renameat,renameat2 -o renames "$binary" --size 64 --scale 1
tracer_pid=$program_pid
program_pid=$(pgrep -P "$tracer_pid")
xdotool mousemove --window "$window" 12 12 mousedown 1
stop=$(($(date +%s%N) + 10000000000))
moves=0
while [[ $(date +%s%N) -lt $stop ]]; do
  # shellcheck disable=SC2017  # whole rows of 53 moves on purpose
  xdotool mousemove --window "$window" $((12 + (moves * 7) % 370)) $((12 + (moves / 53 * 6) % 370))
  moves=$((moves + 1))
done
xdotool mouseup 1
painting=$(grep -c '\.copy"' renames || true)
sleep 10
echo "10 s of painting ($moves moves): $painting writes of the copy;" \
  "10 idle seconds after: $(($(grep -c '\.copy"' renames || true) - painting)) more"
kill -TERM "$program_pid"
wait "$tracer_pid" 2>/dev/null || true
program_pid=
