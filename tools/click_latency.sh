#!/usr/bin/env bash
# Click to pixel, side by side in one private Xvfb: bittiler on its X11 host and on SDL, a bare
# xcb window (the floor) and mtPaint where it is installed. Each is started afresh, its start
# (command to first frame) timed, clicked 3 x 40 times with the pointer parked (a press, a
# release and a move, sent together through XTEST) while the window is polled for the changed
# pixel; then its idle CPU and its peak memory are read. Builds nothing.
#
#   tools/click_latency.sh build/default [RUNS CLICKS]
#
# Needs Xvfb (Debian package xvfb); mtPaint (package mtpaint) is measured only when installed.
set -euo pipefail

if [[ $# -lt 1 || ! -x $1/src/bittiler || ! -x $1/tools/click_latency/bittiler-click-latency ]]; then
  echo "usage: $0 BUILD_DIR [RUNS CLICKS]  (a build with src/bittiler and the click tool)" >&2
  exit 2
fi
build=$(realpath "$1")
runs=${2:-3}
clicks=${3:-40}
tool=$build/tools/click_latency/bittiler-click-latency
# shellcheck source=tools/lib/xvfb.sh
source "$(dirname "$0")/lib/xvfb.sh"
need_commands 2 Xvfb

private_xvfb 1400x900x24 -noreset

# NAME, then the tool's arguments. Each program gets a home and a state folder of its own, so
# no recovery copy or settings file of an earlier run changes what it shows.
measure() {
  local name=$1
  shift
  rm -rf "${work:?}/home"
  mkdir -p "$work/home/state"
  echo "== $name"
  (cd "$work/home" && HOME=$work/home XDG_STATE_HOME=$work/home/state \
    "$tool" --runs "$runs" --clicks "$clicks" "$@") || echo "($name: the measurement failed)"
}

# bittiler's canvas of 64 x 64 cells at scale 2: cells of 12 window pixels from (20, 20); every
# other cell is clicked, and a pixel up and left of the click, clear of the drawn pointer,
# turns white.
# shellcheck disable=SC2054  # the commas are within the tool's x,y values
canvas=(--first 26,26 --step 24,24 --columns 20 --probe -4,-4)
measure "bittiler, X11 host" "${canvas[@]}" -- "$build/src/bittiler" --host x11 --scale 2 --size 64
measure "bittiler, SDL host" "${canvas[@]}" -- "$build/src/bittiler" --host sdl --scale 2 --size 64
measure "bare xcb window, a square filled on each press" --first 100,100 --step 20,20 \
  --columns 40 -- "$tool" --reference
if command -v mtpaint >/dev/null; then
  # The pencil (the first tool of the second toolbar), then single pixels on the canvas.
  measure "mtPaint $(dpkg-query -W -f='${Version}' mtpaint 2>/dev/null)" --setup 17,79 \
    --first 110,110 --step 30,30 --columns 16 -- mtpaint
fi
