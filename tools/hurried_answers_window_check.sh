#!/usr/bin/env bash
# Hurried answers in the real window, in a private Xvfb, through each window host: a quick "no"
# at the exit question (clicked 0.15 s after おわり, while the question still appears) followed
# by a click on the canvas must keep the picture and be taken, 20 tries of 20; a click in the lower half of
# the window at the recovery question (as one that brings the window forward) must leave the
# copy where it was; and a save must sync its folder after the rename, before the recovery copy
# goes (strace). Needs xvfb, xdotool, strace and python3. Builds nothing.
#
#   tools/hurried_answers_window_check.sh path/to/bittiler
set -euo pipefail

if [[ $# -ne 1 || ! -x $1 ]]; then
  echo "usage: $0 BITTILER_BINARY" >&2
  exit 2
fi
binary=$(realpath "$1")
# shellcheck source=tools/lib/xvfb.sh
source "$(dirname "$0")/lib/xvfb.sh"
need_commands 2 Xvfb xdotool strace python3

private_xvfb 1400x900x24
cd "$work"
copies=$XDG_STATE_HOME/bittiler/recovery

running() { kill -0 "$program_pid" 2>/dev/null; }
stop() {
  kill -KILL "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}
count() { find "$copies" -name "$1" 2>/dev/null | wc -l; }

for host in x11 sdl; do
  kept=0
  answered=0
  for try in $(seq 20); do
    rm -rf "$XDG_STATE_HOME"
    start_editor "$binary" --host $host --size 16 --scale 1
    click_now $((22 + (try % 16) * 24)) 22  # paint: unsaved
    click_now 454 374                        # おわり
    sleep 0.15
    click_now 530 250                        # やめます, while the question still appears
    sleep 0.4
    click_now 100 300                        # the canvas
    sleep 0.6
    if running; then
      kept=$((kept + 1))
      # Where はーい stood: nothing there once the no was taken.
      click_now 530 230
      sleep 0.6
      if running; then answered=$((answered + 1)); fi
    fi
    stop
  done
  echo "$host: a quick no at the exit question, then a click on the canvas: the picture kept in" \
    "$kept of 20 tries, the no taken in $answered"

  recoverable=0
  positions=("300 350" "100 300" "560 380" "420 390" "20 395" "250 200" "600 300")
  for position in "${positions[@]}"; do
    rm -rf "$XDG_STATE_HOME"
    start_editor "$binary" --host $host --size 16 --scale 1
    click_now 100 100
    sleep 1.5  # the copy is written within a second
    stop
    start_editor "$binary" --host $host --scale 1
    # shellcheck disable=SC2086
    click_now $position
    sleep 0.6
    if [[ $(count '*.copy') -eq 1 && $(count '*.discarded*') -eq 0 ]]; then
      recoverable=$((recoverable + 1))
    fi
    stop
  done
  echo "$host: a click in the lower half or on the picture at the recovery question: the copy" \
    "recoverable after $recoverable of ${#positions[@]} positions"
done

rm -rf "$XDG_STATE_HOME"
start_editor strace -f -e trace=openat,renameat,renameat2,rename,fsync,unlink,unlinkat -o calls \
  "$binary" --size 16 --scale 1
tracer_pid=$program_pid
program_pid=$(pgrep -P "$tracer_pid")
# The server outlives the editors killed before: with no window manager the keyboard focus went
# with the last of them, and the name typed below would reach no window.
xdotool windowfocus --sync "$window"
click_now 100 100
sleep 1.5
click_now 535 279  # 保存
sleep 0.3
xdotool type cat
xdotool key Return
sleep 1
python3 - calls <<'PY'
import re, sys
lines = open(sys.argv[1]).read().splitlines()
def first(pattern, after=0):
    for i in range(after, len(lines)):
        if re.search(pattern, lines[i]):
            return i
    return None
rename = first(r'rename\w*\(.*bittiler-save.*cat16\.GRA')
fd = re.search(r'rename\w*\((\d+),', lines[rename]).group(1) if rename is not None else None
sync = first(r'fsync\(%s\)' % fd, rename) if rename is not None else None
gone = first(r'unlink\w*\(.*\.copy"', rename) if rename is not None else None
print("save: rename at call %s, fsync of its folder (fd %s) at %s, the recovery copy removed at %s:"
      % (rename, fd, sync, gone),
      "in order" if None not in (rename, sync, gone) and rename < sync < gone else "NOT in order")
PY
kill -TERM "$program_pid"
wait "$tracer_pid" 2>/dev/null || true
program_pid=
