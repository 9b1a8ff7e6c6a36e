#!/usr/bin/env bash
# Checks the window title of the real editor in locales that are not UTF-8: runs the given binary
# in a private Xvfb under each of LANG unset, C, POSIX and a locale that is not installed, paints
# a cell, and reads the window's name as tools read it (WM_NAME, by xdotool) and as desktops
# show it (_NET_WM_NAME, by xprop). Both must name the unsaved picture. Builds nothing.
#
#   tools/window_title_check.sh path/to/bittiler [sdl|x11]
#
# The second word names the window host (--host); without it the editor chooses as at any start.
# Exit status 77 when Xvfb, xdotool or xprop (Debian packages xvfb, xdotool, x11-utils) is missing.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 || ! -x $1 ]]; then
  echo "usage: $0 BITTILER_BINARY [sdl|x11]" >&2
  exit 2
fi
binary=$(realpath "$1")
host=()
[[ $# -eq 2 ]] && host=(--host "$2")
# shellcheck source=tools/lib/xvfb.sh
source "$(dirname "$0")/lib/xvfb.sh"
need_commands 77 Xvfb xdotool xprop

private_xvfb 1920x1080x24
cd "$work"

expected='*untitled — bittiler'
failed=0
for locale in unset C POSIX xx_YY.UTF-8; do
  settings=(env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES)
  [[ $locale == unset ]] || settings+=("LC_ALL=$locale")
  start_program "${settings[@]}" SDL_AUDIODRIVER=dummy "$binary" "${host[@]}" --scale 1 --size 16
  wait_for_window "under $locale"
  sleep 1  # the main screen is drawn and the editor waits for a click
  xdotool mousemove --window "$window" 30 30 click 1
  name='' net_name=''
  for _ in $(seq 30); do
    sleep 0.1
    name=$(xdotool getwindowname "$window")
    net_name=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    [[ $name == "$expected" && $net_name == "$expected" ]] && break
  done
  if [[ $name == "$expected" && $net_name == "$expected" ]]; then
    echo "ok   $locale: the window is named \"$name\""
  else
    echo "FAIL $locale: WM_NAME \"$name\", _NET_WM_NAME \"$net_name\", not \"$expected\""
    failed=1
  fi
  kill -KILL "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
done
exit "$failed"
