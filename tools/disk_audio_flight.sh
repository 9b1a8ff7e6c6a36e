#!/usr/bin/env bash
# Records what a sound card would be given while the real editor says goodbye: runs the given
# binary in a private Xvfb with SDL's disk audio driver, which writes everything the device
# plays to OUT (signed 16-bit mono, 22050 Hz, no header), chooses the end command on a fresh
# 16 x 16 picture and lets the farewell's mascot flight play out. Builds nothing.
#
#   tools/disk_audio_flight.sh path/to/bittiler OUT.raw [sdl|x11]
#
# The third word names the window host (--host); without it the editor chooses as at any start.
# Exit status 77 when Xvfb or xdotool (Debian packages xvfb, xdotool) is missing.
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 || ! -x $1 ]]; then
  echo "usage: $0 BITTILER_BINARY OUT.raw [sdl|x11]" >&2
  exit 2
fi
binary=$(realpath "$1")
out=$(realpath -m "$2")
host=()
[[ $# -eq 3 ]] && host=(--host "$3")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 77; }
done

# Where the end command sits on the main screen, in screen pixels (the window is at scale 1).
end_x=450
end_y=370

xvfb_pid=
program_pid=
work=$(mktemp -d)
cleanup() {
  if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then
    kill -KILL "$program_pid" 2>/dev/null || true
  fi
  if [[ -n $xvfb_pid ]]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [[ -s $work/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "$0: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=:$(<"$work/display")
export DISPLAY

rm -f "$out"
(cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$out exec "$binary" "${host[@]}" --scale 1 --size 16) \
  >"$work/log" 2>&1 &
program_pid=$!

window=$(timeout 10 xdotool search --sync --class '^bittiler$') || {
  echo "$0: no window appeared; the editor said:" >&2
  cat "$work/log" >&2
  exit 1
}
window=${window%%$'\n'*}
sleep 1  # the main screen is drawn and the editor waits for a click
xdotool mousemove --window "$window" "$end_x" "$end_y" click 1

for _ in $(seq 200); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "$0: the editor did not end after the farewell; it said:" >&2
  cat "$work/log" >&2
  exit 1
fi
status=0
wait "$program_pid" || status=$?
program_pid=
if ((status != 0)); then
  echo "$0: the editor ended with status $status; it said:" >&2
  cat "$work/log" >&2
  exit 1
fi
[[ -s $out ]] || { echo "$0: nothing was recorded in $out" >&2; exit 1; }
