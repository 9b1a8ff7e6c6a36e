#!/usr/bin/env bash
# Records what a sound card would be given while the real editor says goodbye: runs the given
# binary in a private Xvfb with SDL's disk audio driver, which writes everything the device
# plays to OUT (signed 16-bit mono, 22050 Hz, no header), chooses the end command on a fresh
# 16 x 16 picture and lets the farewell's mascot flight play out. Builds nothing.
#
#   tools/disk_audio_flight.sh path/to/bittiler OUT.raw [sdl|x11]
#
# The third word names the window host (--host); without it the editor chooses as at any start.
# On the X11 host, SDL must not be mapped before the first tone.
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
# shellcheck source=tools/lib/xvfb.sh
source "$(dirname "$0")/lib/xvfb.sh"
need_commands 77 Xvfb xdotool

# Where the end command sits on the main screen, in screen pixels (the window is at scale 1).
end_x=450
end_y=370

private_xvfb 1920x1080x24
cd "$work"

rm -f "$out"
start_program env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out" "$binary" "${host[@]}" --scale 1 --size 16
wait_for_window
sleep 1  # the main screen is drawn and the editor waits for a click
# The X11 host loads SDL (and all it maps) with the first tone, not before.
if [[ ${host[1]:-} == x11 ]] && grep -q libSDL2 "/proc/$program_pid/maps"; then
  echo "$0: the X11 host mapped SDL before any tone" >&2
  exit 1
fi
xdotool mousemove --window "$window" "$end_x" "$end_y" click 1

for _ in $(seq 200); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "$0: the editor did not end after the farewell; it said:" >&2
  cat "$program_log" >&2
  exit 1
fi
status=0
wait "$program_pid" || status=$?
program_pid=
if ((status != 0)); then
  echo "$0: the editor ended with status $status; it said:" >&2
  cat "$program_log" >&2
  exit 1
fi
[[ -s $out ]] || { echo "$0: nothing was recorded in $out" >&2; exit 1; }
