#!/usr/bin/env bash
# The picture's own palette in the real window, in a private Xvfb: sets entry 6 to a brown
# (green 6, red 10, blue 3) in the palette editor, paints with it, undoes the palette change
# and redoes it, saves, quits, starts again with the saved file, and reads the colours the window
# shows; then checks the palette file and bittiler-gra's PNG of the picture. Prints one line per
# look and fails on the first wrong colour.
# Needs xvfb, xdotool, x11-apps (xwd) and python3. Builds nothing.
#
#   tools/palette_window_check.sh path/to/bittiler path/to/bittiler-gra
set -euo pipefail

if [[ $# -ne 2 || ! -x $1 || ! -x $2 ]]; then
  echo "usage: $0 BITTILER_BINARY BITTILER_GRA_BINARY" >&2
  exit 2
fi
binary=$(realpath "$1")
gra=$(realpath "$2")
# shellcheck source=tools/lib/xvfb.sh
source "$(dirname "$0")/lib/xvfb.sh"
need_commands 2 Xvfb xdotool xwd python3

private_xvfb 1400x900x24
cd "$work"

key() {
  xdotool key --window "$window" "$1"
  sleep 0.1
}
# The colour the window shows at (x, y), as #RRGGBB.
colour_at() {
  xdotool mousemove --window "$window" 300 390
  sleep 0.3
  xwd -silent -id "$window" -out screen.xwd
  python3 - "$1" "$2" <<'PY'
import struct, sys
d = open('screen.xwd', 'rb').read()
f = struct.unpack('>25I', d[:100])
start, line, order = f[0] + f[19] * 12, f[12], '<I' if f[7] == 0 else '>I'
x, y = int(sys.argv[1]), int(sys.argv[2])
print('#%06X' % (struct.unpack(order, d[start + y * line + x * 4:][:4])[0] & 0xFFFFFF))
PY
}
failed=0
# NAME X Y WANT: the colour at (x, y) must be WANT.
expect() {
  local got
  got=$(colour_at "$2" "$3")
  if [[ $got == "$4" ]]; then
    echo "ok   $1: ($2, $3) is $got"
  else
    echo "FAIL $1: ($2, $3) is $got, not $4"
    failed=1
  fi
}

brown='#AA6633'  # green 6, red 10, blue 3, each level times 17
yellow='#FFFF00' # entry 6 of the default palette
swatch_x=620 swatch_y=215  # swatch 6
cell_x=94 cell_y=70        # row 2, column 3 of the 16 x 16 canvas

start_editor "$binary" --size 16 --scale 1
key p
click 260 60    # entry 6
click 302 152   # green 6
click 430 216   # red 10
click 206 280   # blue 3
key Escape
click $swatch_x $swatch_y
click $cell_x $cell_y
expect "painted in the brown: swatch" $swatch_x $swatch_y "$brown"
expect "painted in the brown: cell" $cell_x $cell_y "$brown"
key ctrl+z
key ctrl+z
expect "after undoing the stroke and the palette change: swatch" $swatch_x $swatch_y "$yellow"
key ctrl+y
key ctrl+y
expect "after redoing both: cell" $cell_x $cell_y "$brown"
click 535 279   # save
xdotool type --window "$window" --delay 40 brown
key Return
sleep 0.3
key ctrl+q
click 530 230   # yes
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then echo "FAIL the editor did not end"; exit 1; fi
wait "$program_pid" 2>/dev/null || true
program_pid=
echo "saved: $(stat -c '%n %s bytes' brown16.GRA brown16.PAL | paste -sd ', ')"
echo "palette file entry 6: $(od -An -tx1 -j26 -N3 brown16.PAL | xargs)"

start_editor "$binary" --scale 1 brown16.GRA
expect "started with the file: swatch" $swatch_x $swatch_y "$brown"
expect "started with the file: cell" $cell_x $cell_y "$brown"
key ctrl+q
click 530 230
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
program_pid=

"$gra" info brown16.GRA
"$gra" to-png brown16.GRA -o brown.png
entry6=$(python3 - <<'PY'
import struct
d = open('brown.png', 'rb').read()
at = 8
while at < len(d):
    length, kind = struct.unpack('>I4s', d[at:at + 8])
    if kind == b'PLTE':
        print('#%02X%02X%02X' % tuple(d[at + 8 + 18:at + 8 + 21]))
        break
    at += 12 + length
PY
)
if [[ $entry6 == "$brown" ]]; then echo "ok   to-png: PLTE entry 6 is $entry6"; else echo "FAIL to-png: PLTE entry 6 is $entry6"; failed=1; fi
exit $failed
